// fight-sim compare: two runs played apart (other tunings, bots, ad policies or builds) side
// by side, B against A, in the text, JSON and report of a sweep.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "apps/fight_sim/lab.h"
#include "apps/fight_sim/lab_outputs.h"

using json = nlohmann::ordered_json;

namespace {

// A summary read whole, refused when it is no regular file or larger than any run writes.
constexpr long long kLargestSummary = 1LL << 30;

// False, with `error` set, for anything but a JSON object holding a nonempty `runs` array and a
// `config` object, so RunCompare can use both without asking again. The parse is told not to
// throw: broken JSON comes back as a discarded value, which the shape test below turns into a
// message.
bool ReadSummary(const std::string& file, json& out, std::string& error) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read '" + file + "': not a file";
        return false;
    }
    // The bound is 2^30 bytes, and a file of exactly that size still passes. It is tested before
    // the parse, which would otherwise take the whole file into memory.
    if (st.st_size > kLargestSummary) {
        error = "'" + file + "' is larger than a run's summary can be";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out = json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) {
        error = "cannot read '" + file + "'";
        return false;
    }
    if (out.is_discarded() || !out.is_object() || !out.contains("runs") ||
        !out["runs"].is_array() || out["runs"].empty() || !out.contains("config") ||
        !out["config"].is_object()) {
        error = "'" + file + "' is not a summary of fight-sim --json, --shard or merge --json";
        return false;
    }
    return true;
}

// One line naming a run's settings. Strings go in bare, as dump() would put quotes round them;
// other values go through dump(), and an absent key shows as "?".
std::string Describe(const json& config) {
    std::string out;
    auto text = [&](const char* key) {
        const auto it = config.find(key);
        return it == config.end() ? std::string("?")
               : it->is_string()  ? it->get<std::string>()
                                  : it->dump();
    };
    out = text("players") + " players x " + text("fights") + " fights, seed " + text("seed") +
          ", bot " + text("bot") + ", ads " + text("ads");
    // Known numeric keys are listed where their value differs from the default, so a run on
    // default tuning adds nothing here.
    const GameTuning::TuningValues defaults;
    if (const auto t = config.find("tuning"); t != config.end() && t->is_object())
        for (const auto& [key, value] : t->items())
            if (const GameTuning::TuningKey* k = GameTuning::FindTuningKey(key);
                k && value.is_number() &&
                GameTuning::TuningValue(defaults, *k) != value.get<double>())
                out += ", " + key + " " + ShortNumber(value.get<double>());
    if (const std::string sweep = SweepTitle(config); !sweep.empty()) out += ", sweep " + sweep;
    return out;
}

}  // namespace

// Returns 2 for a bad argument, an output that fails its check or a summary that cannot be used, 1
// when the result could not be written, and 0 otherwise. The outputs are checked before either
// summary is read.
int RunCompare(int argc, const char* const* argv) {
    bool asJson = false;
    std::string report;
    std::vector<std::string> files;
    auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "fight-sim compare: %s\n", why.c_str());
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") {
            asJson = true;
        } else if (a == "--report") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty())
                return refuse("--report needs a file name");
            report = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            return refuse("unknown option '" + a + "' (try --help)");
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return refuse("needs two summaries, A and B (fight-sim --json)");
    std::string error;
    if (!LabOutputs::CheckStdout("the comparison", error) ||
        (!report.empty() && !LabOutputs::CheckFile("--report", report, error)))
        return refuse(error);

    LabResult lab;
    for (size_t f = 0; f < 2; ++f) {
        json summary;
        if (!ReadSummary(files[f], summary, error)) return refuse(error);
        const char* name = f == 0 ? "A" : "B";
        // A's config and player count stand for the whole comparison; B's config shows up in its
        // `compared` line alone.
        if (f == 0) {
            lab.config = summary["config"];
            lab.players = lab.config.value("players", 0);
        }
        lab.compared.push_back(std::string(name) + " = " + files[f] + ": " +
                               Describe(summary["config"]));
        for (const json& r : summary["runs"]) {
            LabRun run;
            const std::string label = r.is_object() ? r.value("label", "") : "";
            // The file's letter keeps equal labels apart: a run "x 2" of the second file becomes
            // "B: x 2", an unlabelled one just "B".
            run.label = std::string(name) + (label.empty() ? "" : ": " + label);
            if (!r.is_object() || !r.contains("stats") ||
                !ReadRunStats(r["stats"], run.stats, error))
                return refuse("'" + files[f] + "': " + error);
            // A shard's records make the differences paired, player by player.
            if (r.contains("players") && r["players"].is_array())
                for (const json& p : r["players"]) {
                    PlayerRecord record;
                    if (!ReadPlayerRecord(p, record, error))
                        return refuse("'" + files[f] + "': " + error);
                    run.players.push_back(std::move(record));
                }
            lab.runs.push_back(std::move(run));
        }
    }
    // Paired only when both hold the records of the same players.
    bool paired = true;
    for (const LabRun& r : lab.runs)
        paired = paired && !r.players.empty() && r.players.size() == lab.runs[0].players.size();
    // One run without records, or with another number of them, unpairs them all: the report looks
    // at the first run alone to decide how every difference is worded.
    if (!paired)
        for (LabRun& r : lab.runs)
            r.players.clear();
    // The config is A's, and a sweep named there would not describe runs that come from two files.
    lab.config["sweep"] = nullptr;

    bool failed = false;
    // A report that fails does not hold back the comparison on standard output; it is remembered
    // for the exit code.
    if (!report.empty() && !WriteLabReport(lab, report, error)) {
        std::fprintf(stderr, "fight-sim compare: %s\n", error.c_str());
        failed = true;
    }
    if (asJson)
        WriteLabJson(lab, std::cout, false);
    else
        WriteLabText(lab, std::cout);
    // Flushed before the test, because a write error may not show until the buffer is emptied.
    std::cout.flush();
    if (!std::cout) {
        std::fprintf(stderr, "fight-sim compare: standard output could not be written\n");
        failed = true;
    }
    return failed ? 1 : 0;
}
