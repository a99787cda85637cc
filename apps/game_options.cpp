/*
 * Turns the command line into a GameOptions value or a single error message. ParseGameOptions
 * walks the arguments once, left to right, and an option with a value consumes the argument after
 * it. WholeText and WindowSize answer with nothing for text they refuse, so the wording of errors
 * stays in the parser. Rules between two options are checked after the walk, which makes their
 * order on the command line irrelevant. GameUsage and the error messages spell out limits as plain
 * text, so a changed constant in GameOptions has to be changed there too.
 */
#include "apps/game_options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/float_chars.h"

namespace {

// The whole text as a number of type T, or nothing: no sign where T has none, no overflow,
// nothing left over.
template <class T>
std::optional<T> WholeText(std::string_view text) {
    T value{};
    // Empty text and a leading plus are refused before the conversion, so neither depends on what
    // FromChars accepts.
    if (text.empty() || text.front() == '+') return std::nullopt;
    auto [end, ec] = Platform::FromChars(text.data(), text.data() + text.size(), value);
    // The conversion may stop early: "12x" yields 12 with `end` at the x, and only the second test
    // refuses it.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// "WxH" with both sides in the allowed range, or nothing.
std::optional<std::pair<int, int>> WindowSize(std::string_view text) {
    // The first x splits the text: "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" as the
    // height, which WholeText refuses.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = WholeText<int>(text.substr(0, x));
    auto h = WholeText<int>(text.substr(x + 1));
    // An empty optional fails before it is dereferenced. Both limits are inclusive: 100 and 8192
    // fit, 99 and 8193 do not.
    auto fits = [](std::optional<int> side) {
        return side && *side >= GameOptions::kMinWindowSide && *side <= GameOptions::kMaxWindowSide;
    };
    if (!fits(w) || !fits(h)) return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace

const char* GameUsage() {
    return "usage: game [options]\n"
           "  --headless         run without a window (also when there is no display)\n"
           "  --frames N         stop after N frames (0 to 100000000; headless default 300)\n"
           "  --seconds S        stop after S seconds of game time (at 60 frames a second)\n"
           "  --screenshot FILE  save the last frame as a PNG (with --frames, --seconds or "
           "--script)\n"
           "  --script FILE      replay timed input from FILE (see README)\n"
           "  --record FILE      write the session's input to FILE as a script that replays it\n"
           "  --scene NAME       start the named scene of the build list\n"
           "  --window WxH       window size in points, each side 100 to 8192 (default 540x960)\n"
           "  --seed N           seed of the random source (0 to 18446744073709551615, default 1)\n"
           "  --data-dir DIR     folder of the saved settings (default: the user's data folder,\n"
           "                     $XDG_DATA_HOME or ~/.local/share, then trampoline-fighters)\n"
           "  --help             this text";
}

std::optional<GameOptions> ParseGameOptions(std::span<const std::string_view> args,
                                            std::string& error) {
    GameOptions o;
    // The nullopt converts to the parser's return type, so an error is one `return fail(...)`.
    // `error` is written only here; a successful parse leaves it as it was.
    auto fail = [&](std::string message) {
        error = std::move(message);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--help" || a == "-h") {
            // The walk goes on, so a bad option after --help still fails the call.
            o.help = true;
            continue;
        }
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        const bool takesValue = a == "--frames" || a == "--seconds" || a == "--seed" ||
                                a == "--data-dir" || a == "--screenshot" || a == "--scene" ||
                                a == "--script" || a == "--window";
        // --record takes a value as well and is tested beside the flag, so past this line `a` is
        // an option that needs one.
        if (!takesValue && a != "--record")
            return fail("unknown option " + Quoted(a) + " (try --help)");
        if (i + 1 >= args.size()) return fail(std::string(a) + " needs a value (try --help)");
        // Stepping `i` keeps the value from being read as an option. It may itself start with
        // dashes: `--scene --headless` names a scene "--headless".
        const std::string_view v = args[++i];
        if (a == "--frames") {
            auto n = WholeText<int>(v);
            // Zero is accepted and stored, which differs from no --frames at all: the checks after
            // the loop test whether the optional is set, not its number.
            if (!n || *n < 0 || *n > GameOptions::kMaxFrames)
                return fail("--frames needs a whole number of frames from 0 to 100000000, not " +
                            Quoted(v));
            o.frames = *n;
        } else if (a == "--seconds") {
            auto s = WholeText<double>(v);
            // Comparisons with NaN are false, so NaN would slip through both range tests without
            // isfinite.
            if (!s || !std::isfinite(*s) || *s <= 0 || *s > GameOptions::kMaxSeconds)
                return fail(
                    "--seconds needs a number of seconds above 0 and at most 1000000, "
                    "not " +
                    Quoted(v));
            o.seconds = *s;
        } else if (a == "--seed") {
            auto n = WholeText<uint64_t>(v);
            if (!n)
                return fail("--seed needs a whole number from 0 to 18446744073709551615, not " +
                            Quoted(v));
            o.seed = *n;
        } else if (a == "--window") {
            auto size = WindowSize(v);
            if (!size)
                return fail(
                    "--window needs a size WxH, each side a whole number from 100 to 8192, "
                    "not " +
                    Quoted(v));
            o.window = *size;
        } else {
            // An empty string in these fields stands for "not given", so an empty value cannot be
            // stored as a choice.
            if (v.empty()) return fail(std::string(a) + " needs a value, not ''");
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--scene") o.scene = v;
            if (a == "--script") o.script = v;
            if (a == "--record") o.record = v;
        }
    }
    // Help returns before the combination checks, so `--help --frames 5 --seconds 2` shows the
    // help instead of an error.
    if (o.help) return o;
    if (o.frames && o.seconds)
        return fail("--frames and --seconds both say when to stop: give one");
    if (!o.screenshot.empty() && !o.frames && !o.seconds && o.script.empty())
        return fail(
            "--screenshot needs --frames N, --seconds S or --script FILE to say which frame to "
            "save");
    if (!o.screenshot.empty() && o.headless)
        return fail("--screenshot needs a window; it cannot be used with --headless");
    return o;
}
