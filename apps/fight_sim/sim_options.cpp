/*
 * Turns the command line into SimOptions and, for a single run, back into a command line.
 * ParseSimOptions reads the arguments first, then applies the tuning file and the --set values,
 * and last checks which options go together, since those checks need the final state.
 * ApplySweepValue serves the parser as a test of each swept value and sets one on real options.
 * ReplayCommand and ShortNumber write text that this parser accepts again, so a change to an
 * option's name or values has to be made on both sides.
 */
#include "apps/fight_sim/sim_options.h"

#include "apps/fight_sim/allowed_cores.h"
#include "apps/fight_sim/sim_input.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/float_chars.h"

namespace {

// The whole text as a number of type T, nothing before or after it.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    // An empty text has no number, and is refused before its pointers are used.
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = Platform::FromChars(text.data(), end, out);
    // Success alone is not enough: "12x" reads as 12 but stops before the end, so it is refused. A
    // number too large for T fails through ec.
    return ec == std::errc() && ptr == end;
}

// Built from the tuning table at run time, so a new key shows up in the messages by itself.
std::string KnownKeys() {
    std::string out;
    for (const GameTuning::TuningKey* k = GameTuning::TuningKeysBegin();
         k != GameTuning::TuningKeysEnd(); ++k)
        out += (out.empty() ? "" : ", ") + std::string(k->name);
    return out;
}

// "KEY=VALUE" of --set.
bool ParseSetting(std::string_view text, std::pair<std::string, double>& out) {
    // Splits at the first '=', so "a=b=1" has the value "b=1" and fails as a number. Whether the
    // key exists is not checked here; SetTuningValue refuses an unknown one later.
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) return false;
    out.first = std::string(text.substr(0, eq));
    // from_chars of a double accepts no leading '+'; the values come from our own printing.
    return ParseWhole(text.substr(eq + 1), out.second);
}

}  // namespace

// The limits, defaults and tuning keys are written out by hand here, so a changed range in
// ParseSimOptions or a new key needs an edit in this text too. The --record option is accepted but
// not listed; the parser's own message calls it a lab worker's option.
const char* SimUsage() {
    return "usage: fight-sim [--fights N] [--seed S] [--data-dir DIR | --fresh]\n"
           "                 [--bot idle|random|aim]\n"
           "                 [--ads complete|skip|none] [--x2] [--trace] [--json] [--help]\n"
           "                 [--tuning FILE] [--set KEY=VALUE] [--players N] [--jobs J]\n"
           "                 [--sweep KEY=V1,V2,...] [--report FILE.html] [--csv DIR]\n"
           "                 [--shard K/N]\n"
           "       fight-sim merge [--json] [--report FILE.html] [--csv DIR] SHARD.json...\n"
           "       fight-sim compare [--json] [--report FILE.html] A.json B.json\n"
           "       fight-sim verify FILE\n"
           "Runs the game scene headless with a bot player for N fights, then prints a summary.\n"
           "  --fights N      fights to play, 1 to 1000000 (default 10)\n"
           "  --seed S        seed of the run, 0 to 18446744073709551615 (default 1); the same\n"
           "                  seed and save give the same run, event for event\n"
           "  --data-dir DIR  folder of the save (default: the user's data folder,\n"
           "                  $XDG_DATA_HOME or ~/.local/share, then trampoline-fighters); runs\n"
           "                  on one folder continue the same player's save\n"
           "  --fresh         play on a throwaway save, removed at the end (also when Ctrl-C\n"
           "                  stops the run): the user's save is neither read nor changed (as\n"
           "                  every lab player plays)\n"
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
           "  --tuning FILE   content values from a JSON object of key and number (launch,\n"
           "                  arena and timing values; not the fight's rules): trampoline_force,\n"
           "                  trampoline_pivot, trampoline_tilt, zone_half_width, start_height,\n"
           "                  fighter_drag, landing_rest_steps, landing_lift\n"
           "  --set KEY=VALUE one tuning value, after those of --tuning\n"
           "  --players N     N players, 1 to 1000000, each with its own seed (player 0 plays\n"
           "                  --seed itself) and a throwaway save, one process each\n"
           "  --jobs J        players played at once, 1 to 1024 (default: the cores this process\n"
           "                  may use: its CPU affinity and its control group's CPU quota)\n"
           "  --sweep K=V,... the same players once per value of K (a tuning key, bot or ads),\n"
           "                  side by side; a second --sweep makes a grid of the two keys\n"
           "  --report FILE   the statistics as one self-contained HTML page with charts\n"
           "  --csv DIR       tidy CSV files: one row per player and fight, per level, per run,\n"
           "                  per fights played and level (the share of players past it)\n"
           "  --shard K/N     play only the K-th of N slices of the players (K from 1) and\n"
           "                  write the shard's summary as JSON, for fight-sim merge\n"
           "  --help          this text\n"
           "merge reads shard summaries of one run (every slice once) and prints and reports\n"
           "them as that run played in one go would. compare puts two runs' summaries side by\n"
           "side, B against A (paired when both are shards of the same players).\n"
           "verify replays a recording (game --record) headless and exits 0 when it reaches the\n"
           "outcome its last line names, 1 when not (saying what differs), 2 for no recording.\n"
           "Exit status: 0, 1 when a fight stayed undecided or an output or the save could\n"
           "not be written, 2 for a refused option or input.\n";
}

// Fills o as it goes, so after an error o is half set and only the message counts. When a
// single-value option is repeated, the last one wins.
ParseOutcome ParseSimOptions(int argc, const char* const* argv, SimOptions& o, std::string& error) {
    // Held back until the whole line is read, so that --set overrides the tuning file even when it
    // stands before --tuning.
    std::vector<std::pair<std::string, double>> settings;
    // Set by options that only make sense for a lab run, so that such a run is started even
    // without --players.
    bool labOption = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Each option named here needs a branch of its own below, apart from --bot: the last else
        // takes whatever is left for --bot, so a forgotten branch would be read as a bot kind.
        const bool takesValue = a == "--fights" || a == "--seed" || a == "--data-dir" ||
                                a == "--bot" || a == "--ads" || a == "--tuning" || a == "--set" ||
                                a == "--players" || a == "--jobs" || a == "--sweep" ||
                                a == "--report" || a == "--shard" || a == "--csv";
        // Returns at once, so arguments after it are not checked; a mistake before it is still
        // reported first.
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
        if (a == "--record") {
            o.record = true;
            continue;
        }
        if (a == "--fresh") {
            o.fresh = true;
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
        // Takes the next argument as it is, even one that begins with dashes: "--report --json"
        // names a file "--json".
        const std::string_view v = argv[++i];
        if (a == "--tuning") {
            o.tuningFile = std::string(v);
        } else if (a == "--set") {
            std::pair<std::string, double> setting;
            if (!ParseSetting(v, setting)) {
                error = "--set needs KEY=NUMBER, not '" + std::string(v) + "'";
                return ParseOutcome::error;
            }
            // Keeps the order given, so for a repeated key the later value is applied last and
            // wins.
            settings.push_back(setting);
        } else if (a == "--players") {
            // Zero is refused because 0 in o.players stands for "not given" further down.
            if (!ParseWhole(v, o.players) || o.players < 1 || o.players > 1'000'000) {
                error = "--players needs a whole number from 1 to 1000000, not '" + std::string(v) +
                        "'";
                return ParseOutcome::error;
            }
        } else if (a == "--jobs") {
            // As with players, 0 is kept to mean "not given"; it is replaced by the number of
            // allowed cores at the end.
            if (!ParseWhole(v, o.jobs) || o.jobs < 1 || o.jobs > 1024) {
                error = "--jobs needs a whole number from 1 to 1024, not '" + std::string(v) + "'";
                return ParseOutcome::error;
            }
            labOption = true;
        } else if (a == "--sweep") {
            const size_t eq = v.find('=');
            // Without an '=' this is the whole text, which is harmless because the test of eq
            // below refuses it.
            const std::string key(v.substr(0, eq));
            const bool known = key == "bot" || key == "ads" || GameTuning::FindTuningKey(key);
            if (eq == std::string_view::npos || !known) {
                error = "--sweep needs KEY=V1,V2,... with a tuning key (" + KnownKeys() +
                        "), bot or ads, not '" + std::string(v) + "'";
                return ParseOutcome::error;
            }
            // Looked for before the limit of two, so a third --sweep that repeats a key is told
            // about the repeat.
            for (const SimOptions::Sweep& other : o.sweeps)
                if (other.key == key) {
                    error = "--sweep " + key + " is given twice";
                    return ParseOutcome::error;
                }
            if (o.sweeps.size() == 2) {
                error = "--sweep makes a grid of two keys at most";
                return ParseOutcome::error;
            }
            SimOptions::Sweep sweep{key, {}};
            std::string_view rest = v.substr(eq + 1);
            // Cuts the list at each comma. An empty entry, as in "K=1,,2" or after a trailing
            // comma, is passed on like the others and refused, since an empty text is neither a
            // number nor a bot or ad word.
            while (true) {
                const size_t comma = rest.find(',');
                const std::string text(rest.substr(0, comma));
                // A throwaway set of options: the value is tried out on it for its range or
                // spelling, and o stays as it was.
                SimOptions probe;
                std::string why;
                if (!ApplySweepValue(probe, key, text, why)) {
                    // A text that is not a number leaves why empty, so the bracketed reason is
                    // added only when there is one.
                    error = "--sweep: '" + text + "' is no value for " + key +
                            (why.empty() ? "" : " (" + why + ")");
                    return ParseOutcome::error;
                }
                double number = 0;
                // Tuning values are stored in their shortest form, so "0.50" and "0.5" give the
                // same text. The words of bot and ads are kept as typed.
                sweep.values.push_back(ParseWhole(std::string_view(text), number) &&
                                               GameTuning::FindTuningKey(key)
                                           ? ShortNumber(number)
                                           : text);
                if (comma == std::string_view::npos) break;
                rest = rest.substr(comma + 1);
            }
            o.sweeps.push_back(std::move(sweep));
            labOption = true;
        } else if (a == "--report") {
            if (v.empty()) {
                error = "--report needs a file name, not ''";
                return ParseOutcome::error;
            }
            o.report = std::string(v);
            labOption = true;
        } else if (a == "--csv") {
            if (v.empty()) {
                error = "--csv needs a folder, not ''";
                return ParseOutcome::error;
            }
            o.csv = std::string(v);
            labOption = true;
        } else if (a == "--shard") {
            const size_t slash = v.find('/');
            int k = 0, n = 0;
            // Both halves are read into locals and stored only when all is well: "3/8" gives 3 and
            // 8, while "0/8", "9/8" and "3/" are refused.
            if (slash == std::string_view::npos || !ParseWhole(v.substr(0, slash), k) ||
                !ParseWhole(v.substr(slash + 1), n) || n < 1 || n > 1'000'000 || k < 1 || k > n) {
                error = "--shard needs K/N with 1 <= K <= N (the K-th of N slices), not '" +
                        std::string(v) + "'";
                return ParseOutcome::error;
            }
            o.shardIndex = k;
            o.shardCount = n;
            labOption = true;
        } else if (a == "--fights") {
            int n = 0;
            if (!ParseWhole(v, n) || n < 1 || n > 1'000'000) {
                error =
                    "--fights needs a whole number from 1 to 1000000, not '" + std::string(v) + "'";
                return ParseOutcome::error;
            }
            o.fights = n;
        } else if (a == "--seed") {
            uint64_t s = 0;
            // No range test follows, because the type itself sets the limits: a larger number does
            // not fit and fails in ParseWhole.
            if (!ParseWhole(v, s)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" +
                        std::string(v) + "'";
                return ParseOutcome::error;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            // An empty folder would look like no --data-dir at all to the checks below, so it is
            // refused here.
            if (v.empty()) {
                error = "--data-dir needs a folder, not ''";
                return ParseOutcome::error;
            }
            o.dataDir = std::string(v);
        } else if (a == "--ads") {
            // When --ads is not given, o.ads stays unset, which ReplayCommand tells apart from the
            // three policies.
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
            // Only --bot gets this far, as the other options that take a value have been handled
            // above.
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
    // The file comes first, so that the --set values below overwrite it. LoadTuningFile has
    // already put its option name into the message.
    if (!o.tuningFile.empty() && !LoadTuningFile(o.tuningFile, o.tuning, error))
        return ParseOutcome::error;
    for (const auto& [key, value] : settings) {
        if (!GameTuning::SetTuningValue(o.tuning, key, value, error)) {
            // SetTuningValue describes the problem only; the option's name is added here to show
            // where the value came from.
            error = "--set: " + error;
            return ParseOutcome::error;
        }
    }
    // Applies to single and lab runs alike, so it stands before the lab checks.
    if (o.fresh && !o.dataDir.empty()) {
        error = "--fresh plays on a throwaway save; it does not go with --data-dir";
        return ParseOutcome::error;
    }
    // A lab option without --players means a lab run of one player. It has to come before the test
    // of Lab() and the checks that use the number of players.
    if (labOption && o.players == 0) o.players = 1;
    if (o.Lab()) {
        if (o.trace) {
            error = "--trace follows one player's run; it does not go with the lab's options";
            return ParseOutcome::error;
        }
        if (o.record) {
            error = "--record is a lab worker's own option; it does not go with the lab's";
            return ParseOutcome::error;
        }
        // One player may still use a folder; with more, several runs would share one save.
        if (!o.dataDir.empty() && o.players > 1) {
            error = "--data-dir holds one player's save; with --players " +
                    std::to_string(o.players) + " every player has a throwaway save";
            return ParseOutcome::error;
        }
        // Would leave slices with no player in them, as 8 slices of 5 players must.
        if (o.shardCount > o.players) {
            error = "--shard " + std::to_string(o.shardIndex) + "/" + std::to_string(o.shardCount) +
                    ": more slices than the " + std::to_string(o.players) + " players";
            return ParseOutcome::error;
        }
        // Filled in last, once the options are accepted, and only when --jobs was not given.
        if (o.jobs == 0) o.jobs = AllowedCores();
    }
    return ParseOutcome::run;
}

namespace {
// The words must be the ones --bot accepts, because they go into a command meant to be run again.
const char* BotText(BotKind k) {
    return k == BotKind::idle ? "idle" : k == BotKind::aim ? "aim" : "random";
}
}  // namespace

// Finds the fewest digits that still give the same float: 0.25 fails as "0.2" and stops at "0.25".
// Doubles that differ only beyond float precision come out alike. Large round numbers may take
// exponent form, such as 1e+05 for 100000.
std::string ShortNumber(double v) {
    char buffer[32];
    // If no shorter form matches, the loop ends with 17 digits, which is enough to write a double
    // exactly enough to read it back.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        if (static_cast<float>(std::strtod(buffer, nullptr)) == static_cast<float>(v)) break;
    }
    return buffer;
}

// Changes only the one option that key names, and leaves it alone when the value is refused. A key
// other than bot or ads is taken for a tuning key.
bool ApplySweepValue(SimOptions& o, const std::string& key, const std::string& value,
                     std::string& error) {
    if (key == "bot") {
        if (value == "idle")
            o.bot = BotKind::idle;
        else if (value == "random")
            o.bot = BotKind::random;
        else if (value == "aim")
            o.bot = BotKind::aim;
        else
            return error = "idle, random or aim", false;
        return true;
    }
    if (key == "ads") {
        if (value == "complete")
            o.ads = Platform::HeadlessAdPolicy::Complete;
        else if (value == "skip")
            o.ads = Platform::HeadlessAdPolicy::Skip;
        else if (value == "none")
            o.ads = Platform::HeadlessAdPolicy::NeverReady;
        else
            return error = "complete, skip or none", false;
        return true;
    }
    double number = 0;
    // Leaves error untouched, so a caller that wants to show a reason must start with an empty
    // one.
    if (!ParseWhole(std::string_view(value), number)) return false;
    return GameTuning::SetTuningValue(o.tuning, key, number, error);
}

// Writes the command that plays one player's run again. Seed and fights are always written; other
// settings appear only where they differ from the default, to keep the line short. The tuning is
// passed separately and used in place of o.tuning, and the seed in place of o.seed.
std::string ReplayCommand(const SimOptions& o, const GameTuning::TuningValues& tuning,
                          uint64_t seed) {
    std::string out = "fight-sim --fresh --seed " + std::to_string(seed) + " --fights " +
                      std::to_string(o.fights);
    // Left out for random, which is the parser's default; if that default changes, this test must
    // change too.
    if (o.bot != BotKind::random) out += std::string(" --bot ") + BotText(o.bot);
    // Written only when a policy was chosen, so that the services settings decide in the replay
    // just as they did in the run.
    if (o.ads)
        out += *o.ads == Platform::HeadlessAdPolicy::Complete ? " --ads complete"
               : *o.ads == Platform::HeadlessAdPolicy::Skip   ? " --ads skip"
                                                              : " --ads none";
    if (o.x2) out += " --x2";
    // A freshly made set holds the built-in values, against which each key is compared below.
    const GameTuning::TuningValues defaults;
    for (auto* k = GameTuning::TuningKeysBegin(); k != GameTuning::TuningKeysEnd(); ++k) {
        const double v = GameTuning::TuningValue(tuning, *k);
        // The value is printed through ShortNumber, so a changed value of 0.25 is written as
        // "=0.25" after its key and is read back as the same float.
        if (v != GameTuning::TuningValue(defaults, *k))
            out += " --set " + std::string(k->name) + "=" + ShortNumber(v);
    }
    // Tracing follows a single player, which fits here because the command names one seed and no
    // lab option.
    return out + " --trace";
}
