#include "apps/fight_sim/sim_options.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace {

// The whole text as a number of type T, nothing before or after it.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* SimUsage() {
    return "usage: fight-sim [--fights N] [--seed S] [--data-dir DIR] [--bot idle|random|aim]\n"
           "                 [--ads complete|skip|none] [--x2] [--trace] [--json] [--help]\n"
           "Runs the game scene headless with a bot player for N fights, then prints a summary.\n"
           "  --fights N      fights to play, 1 to 1000000 (default 10)\n"
           "  --seed S        seed of the run, 0 to 18446744073709551615 (default 1); the same\n"
           "                  seed and save give the same run, event for event\n"
           "  --data-dir DIR  folder of the save (default: the user's data folder,\n"
           "                  $XDG_DATA_HOME or ~/.local/share, then trampoline-fighters); runs\n"
           "                  on one folder continue the same player's save\n"
           "  --bot KIND      idle: only what a fight needs; random: random poses, purchases and\n"
           "                  tilts (default); aim: tilts so that its strongest part leads\n"
           "  --ads POLICY    how the test ads end once their time is up: complete (watched to\n"
           "                  the end), skip (closed early), none (no ad is ever ready); default:\n"
           "                  the services settings' headless policy\n"
           "  --x2            after every win the bot presses the double-coins button and waits\n"
           "                  for the ad's end before the next fight\n"
           "  --trace         one JSON object per line on standard output, in the order things\n"
           "                  happen; the summary then goes to standard error\n"
           "  --json          the summary as JSON\n"
           "  --help          this text\n";
}

ParseOutcome ParseSimOptions(int argc, const char* const* argv, SimOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool takesValue =
            a == "--fights" || a == "--seed" || a == "--data-dir" || a == "--bot" || a == "--ads";
        if (a == "--help" || a == "-h") {
            o.help = true;
            return ParseOutcome::help;
        }
        if (a == "--trace") {
            o.trace = true;
            continue;
        }
        if (a == "--json") {
            o.json = true;
            continue;
        }
        if (a == "--x2") {
            o.x2 = true;
            continue;
        }
        if (!takesValue) {
            error = "unknown option '" + std::string(a) + "' (try --help)";
            return ParseOutcome::error;
        }
        if (i + 1 >= argc) {
            error = std::string(a) + " needs a value (try --help)";
            return ParseOutcome::error;
        }
        const std::string_view v = argv[++i];
        if (a == "--fights") {
            int n = 0;
            if (!ParseWhole(v, n) || n < 1 || n > 1'000'000) {
                error =
                    "--fights needs a whole number from 1 to 1000000, not '" + std::string(v) + "'";
                return ParseOutcome::error;
            }
            o.fights = n;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!ParseWhole(v, s)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" +
                        std::string(v) + "'";
                return ParseOutcome::error;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (v.empty()) {
                error = "--data-dir needs a folder, not ''";
                return ParseOutcome::error;
            }
            o.dataDir = std::string(v);
        } else if (a == "--ads") {
            if (v == "complete")
                o.ads = Platform::HeadlessAdPolicy::Complete;
            else if (v == "skip")
                o.ads = Platform::HeadlessAdPolicy::Skip;
            else if (v == "none")
                o.ads = Platform::HeadlessAdPolicy::NeverReady;
            else {
                error = "--ads needs complete, skip or none, not '" + std::string(v) + "'";
                return ParseOutcome::error;
            }
        } else {
            if (v == "idle")
                o.bot = BotKind::idle;
            else if (v == "random")
                o.bot = BotKind::random;
            else if (v == "aim")
                o.bot = BotKind::aim;
            else {
                error = "--bot needs idle, random or aim, not '" + std::string(v) + "'";
                return ParseOutcome::error;
            }
        }
    }
    return ParseOutcome::run;
}
