/*
 * Plays a batch of bot fights through worker processes and turns their records into statistics, or
 * builds the same result from shard summaries written earlier. RunLab expands the options into
 * runs, one job per run and player, and puts each worker's JSON record in its player's slot;
 * RunMerge fills the same LabResult from files instead. Both then compute the run statistics, call
 * FillTiming and hand over to Present, which writes the files and standard output and chooses the
 * exit status. A shard's summary is the link between the two: WriteLabJson writes it with the
 * player records, and ReadShard checks it before RunMerge takes anything from it.
 */
#include "apps/fight_sim/lab.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>

#include "apps/fight_sim/lab_outputs.h"
#include "apps/fight_sim/lab_scratch.h"
#include "apps/fight_sim/lab_workers.h"
#include "apps/fight_sim/sim_input.h"

using nlohmann::ordered_json;
// Read back in the order written, so a merged run prints as the run in one go does.
using json = nlohmann::ordered_json;

namespace {

// WriteLabJson stamps both values into a shard's summary and ReadShard refuses a file where either
// differs, so a change to the shard's layout needs a new version number.
constexpr const char* kShardFormat = "fight-sim shard";
constexpr int kShardVersion = 2;

// The name goes into the configuration and also to the worker as its --bot argument, so it has to
// be a spelling the option parser accepts.
const char* BotName(BotKind k) {
    return k == BotKind::idle ? "idle" : k == BotKind::aim ? "aim" : "random";
}
// "settings" stands for no policy given. It appears in the configuration only: WorkerArgs leaves
// --ads out in that case.
const char* AdsName(const std::optional<Platform::HeadlessAdPolicy>& p) {
    if (!p) return "settings";
    return *p == Platform::HeadlessAdPolicy::Complete ? "complete"
           : *p == Platform::HeadlessAdPolicy::Skip   ? "skip"
                                                      : "none";
}

// Walks the whole key table, so values left at their defaults are written too, and merge notices
// shards whose tuning differs in any key.
ordered_json TuningJson(const GameTuning::TuningValues& t) {
    ordered_json j = ordered_json::object();
    for (auto* k = GameTuning::TuningKeysBegin(); k != GameTuning::TuningKeysEnd(); ++k)
        j[k->name] = GameTuning::TuningValue(t, *k);
    return j;
}

// Merge compares this object between shards for equality. What may differ between shards of one
// run, such as the slice and the number of jobs, must therefore stay out of it.
ordered_json ConfigJson(const SimOptions& o) {
    ordered_json j;
    j["players"] = o.players;
    j["fights"] = o.fights;
    j["seed"] = o.seed;
    j["bot"] = BotName(o.bot);
    j["ads"] = AdsName(o.ads);
    j["x2"] = o.x2;
    j["tuning"] = TuningJson(o.tuning);
    // An explicit null, not a missing field: CheckShard refuses a shard whose configuration has no
    // "sweep".
    if (o.sweeps.empty()) {
        j["sweep"] = nullptr;
    } else {
        j["sweep"] = ordered_json::array();
        for (const SimOptions::Sweep& sweep : o.sweeps)
            j["sweep"].push_back({{"key", sweep.key}, {"values", sweep.values}});
    }
    return j;
}

// Builds the command line of one player's worker. Bot, ads and tuning come from the run, because a
// sweep varies them; the rest comes from the options shared by all runs.
std::vector<std::string> WorkerArgs(const SimOptions& o, const LabRun& run, uint64_t seed) {
    const GameTuning::TuningValues& tuning = run.tuning;
    std::vector<std::string> a = {"--record",      "--fights",           std::to_string(o.fights),
                                  "--seed",        std::to_string(seed), "--bot",
                                  BotName(run.bot)};
    if (run.ads) a.insert(a.end(), {"--ads", AdsName(run.ads)});
    if (o.x2) a.push_back("--x2");
    if (!o.dataDir.empty()) a.insert(a.end(), {"--data-dir", o.dataDir});
    // Each key is passed, changed or not, so the worker's game does not hang on its own defaults.
    for (auto* k = GameTuning::TuningKeysBegin(); k != GameTuning::TuningKeysEnd(); ++k)
        a.insert(a.end(), {"--set", std::string(k->name) + "=" +
                                        ShortNumber(GameTuning::TuningValue(tuning, *k))});
    return a;
}

// The line on a terminal: players done, fights, rate, time left.
class Progress {
public:
    // `fights` is the planned total, from which the time left is worked out. The line is drawn
    // only when standard error is a terminal, which keeps control sequences out of logs and pipes.
    Progress(size_t players, long fights)
        : on_(isatty(STDERR_FILENO)),
          players_(players),
          fights_(fights),
          start_(std::chrono::steady_clock::now()) {}
    ~Progress() {
        if (on_ && shown_) std::fputs("\r\033[K", stderr);
    }
    // Only counts; drawing is left to Tick, which limits how often the line changes.
    void Done(int fights) {
        ++done_;
        fightsDone_ += fights;
    }
    void Tick() {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        // At most one redraw per 250 ms, except that the first one and those with all players done
        // are drawn at once. shown_ is tested first because last_ means nothing before the first
        // draw.
        if (shown_ && now - last_ < std::chrono::milliseconds(250) && done_ != players_) return;
        last_ = now;
        shown_ = true;
        const double s = std::chrono::duration<double>(now - start_).count();
        // Rate and time left are averages since the start: 300 of 1200 fights in 60 s give 5
        // fights/s and 900 / 5 = 180 s left. The zero checks cover the first moments, when no
        // fight is done, and the time left is then not printed.
        const double rate = s > 0 ? fightsDone_ / s : 0;
        const double left = rate > 0 ? (fights_ - fightsDone_) / rate : 0;
        std::fprintf(stderr, "\r\033[Kplayers %zu/%zu  fights %ld  %.1f fights/s  %s", done_,
                     players_, fightsDone_, rate,
                     fightsDone_ > 0
                         ? (std::to_string(static_cast<long>(left + 0.5)) + " s left").c_str()
                         : "");
        std::fflush(stderr);
    }

private:
    bool on_;
    size_t players_;
    long fights_;
    size_t done_ = 0;
    long fightsDone_ = 0;
    // Also tells the destructor whether there is a line to erase.
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_, last_;
};

// Takes the memory figures from the player records, over all runs together, so it must come after
// the records are in place. Each player weighs the same in the means, and growth can be negative
// when a worker ends smaller than it was after its first tenth.
void FillTiming(LabResult& lab) {
    long count = 0;
    double peak = 0, growth = 0;
    for (const LabRun& r : lab.runs)
        for (const PlayerRecord& p : r.players) {
            ++count;
            peak += p.session.peakMemoryKb;
            growth += p.session.memoryAtEndKb - p.session.memoryAfterFirstTenthKb;
            lab.timing.maxWorkerPeakKb =
                std::max(lab.timing.maxWorkerPeakKb, p.session.peakMemoryKb);
        }
    lab.timing.meanWorkerPeakKb = count ? peak / count : 0;
    lab.timing.meanWorkerGrowthKb = count ? growth / count : 0;
}

// What a lab run writes besides standard output.
struct Outputs {
    // An empty `report` or `csv` means that output was not asked for.
    bool json = false;
    std::string report;
    std::string csv;
};

// A shard count with no merged shards marks a shard just played. RunMerge sets timing.shards, so
// its result counts as a whole run although it keeps its shard count. Present uses the same test
// to choose what it prints, and the two must agree.
const char* StdoutWhat(const LabResult& lab, bool json) {
    return lab.shardCount > 0 && lab.timing.shards == 0 ? "the shard summary"
           : json                                       ? "the JSON summary"
                                                        : "the summary";
}

// Every output checked before the first fight (or the first shard read).
bool CheckOutputs(const LabResult& lab, const Outputs& o, std::string& error) {
    // Stops at the first output that fails, so `error` names that one.
    return LabOutputs::CheckStdout(StdoutWhat(lab, o.json), error) &&
           (o.report.empty() || LabOutputs::CheckFile("--report", o.report, error)) &&
           (o.csv.empty() || LabOutputs::CheckFolder("--csv", o.csv, error));
}

// Writes every output. One that fails does not keep the others from being written: the
// failures are named at the end, and when standard output itself failed, the summary goes to
// standard error, so a run's figures are never lost.
int Present(const LabResult& lab, const Outputs& o) {
    std::vector<std::string> failed;
    std::string error;
    if (!o.report.empty() && !WriteLabReport(lab, o.report, error)) failed.push_back(error);
    if (!o.csv.empty() && !WriteLabCsv(lab, o.csv, error)) failed.push_back(error);
    if (lab.shardCount > 0 && lab.timing.shards == 0)
        WriteLabJson(lab, std::cout, true);
    else if (o.json)
        WriteLabJson(lab, std::cout, false);
    else
        WriteLabText(lab, std::cout);
    // Output is buffered, so a full disk or a closed pipe may show only now; the stream's state is
    // tested after the flush for that reason.
    std::cout.flush();
    const bool stdoutFailed = !std::cout;
    if (stdoutFailed) {
        failed.push_back(std::string("standard output (") + StdoutWhat(lab, o.json) +
                         ") could not be written" +
                         (errno ? std::string(": ") + std::strerror(errno) : std::string()) +
                         "; the summary follows here");
        std::cout.clear();
    }
    for (const std::string& f : failed)
        std::fprintf(stderr, "fight-sim: %s\n", f.c_str());
    if (stdoutFailed) WriteLabText(lab, std::cerr);
    if (!failed.empty()) return 1;
    // As a plain run: a failure when nothing was played or a fight never ended (a fault).
    for (const LabRun& r : lab.runs)
        if (r.stats.fights == 0 || r.stats.undecided > 0) return 1;
    return 0;
}

}  // namespace

// Returns 2 when an output cannot be written, before any worker starts, and 1 when the scratch
// folder, a worker or a record fails; otherwise Present decides.
int RunLab(const SimOptions& o) {
    LabResult lab;
    lab.config = ConfigJson(o);
    lab.players = o.players;
    lab.shardIndex = o.shardIndex;
    lab.shardCount = o.shardCount;
    lab.timing.jobs = o.jobs;
    // The K-th of N slices: players [P (K-1) / N, P K / N).
    int first = 0, last = o.players;
    // Integer division makes neighbouring slices meet without gap or overlap: 10 players in 3
    // shards give [0, 3), [3, 6) and [6, 10). With more shards than players some slices are empty.
    // The product is taken in long long because players times shards can exceed an int.
    if (o.shardCount > 0) {
        first =
            static_cast<int>(static_cast<long long>(o.players) * (o.shardIndex - 1) / o.shardCount);
        last = static_cast<int>(static_cast<long long>(o.players) * o.shardIndex / o.shardCount);
    }
    // One run, or one per value of a sweep, or per pair of values of a grid of two.
    std::vector<std::pair<std::string, SimOptions>> variants = {{"", o}};
    // Each sweep multiplies the variants so far by its values, and the first key varies slowest: A
    // with 1, 2 and B with 5, 6 give "A=1, B=5", "A=1, B=6", "A=2, B=5", "A=2, B=6". Without a
    // sweep the single unlabelled variant stays.
    for (const SimOptions::Sweep& sweep : o.sweeps) {
        std::vector<std::pair<std::string, SimOptions>> next;
        for (const auto& [label, options] : variants)
            for (const std::string& value : sweep.values) {
                SimOptions v = options;
                std::string error;
                ApplySweepValue(v, sweep.key, value, error);
                next.emplace_back(label + (label.empty() ? "" : ", ") + sweep.key + "=" + value, v);
            }
        variants = std::move(next);
    }
    for (const auto& [label, options] : variants) {
        LabRun run;
        run.label = label;
        run.tuning = options.tuning;
        run.bot = options.bot;
        run.ads = options.ads;
        lab.runs.push_back(std::move(run));
    }
    std::vector<std::vector<std::string>> jobs;
    // Runs parallel to `jobs`: place[job] leads from a finished worker back to its record.
    std::vector<std::pair<size_t, int>> place;  // run, player index
    for (size_t r = 0; r < lab.runs.size(); ++r) {
        // Sized in advance so that workers can finish in any order: each record goes to slot i -
        // first, and the list ends up sorted by index.
        lab.runs[r].players.resize(static_cast<size_t>(last - first));
        for (int i = first; i < last; ++i) {
            // The seed depends on the lab's seed and the player's index alone. Player i thus gets
            // the same seed in each run, which the player-by-player comparison relies on, and the
            // same one however the lab is cut into shards.
            jobs.push_back(WorkerArgs(o, lab.runs[r], PlayerSeed(o.seed, i)));
            place.emplace_back(r, i);
        }
    }
    const Outputs outputs{o.json, o.report, o.csv};
    if (std::string error; !CheckOutputs(lab, outputs, error)) {
        std::fprintf(stderr, "fight-sim: %s\n", error.c_str());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Progress progress(jobs.size(), static_cast<long>(jobs.size()) * o.fights);
    std::string error;
    // The workers' throwaway saves, removed on every way out of the run.
    LabScratch scratch;
    if (!scratch.Ok()) {
        std::fprintf(stderr, "fight-sim: %s\n", scratch.Error().c_str());
        return 1;
    }
    bool damaged = false;
    const bool ok = RunWorkers(
        jobs, o.jobs,
        [&](size_t job, std::string&& output) {
            const auto [r, i] = place[job];
            PlayerRecord& record = lab.runs[r].players[static_cast<size_t>(i - first)];
            // With exceptions turned off, text that is not JSON gives a discarded value instead of
            // throwing; `why` then stays empty and the message ends without a reason.
            const json j = json::parse(output, nullptr, false);
            std::string why;
            if (j.is_discarded() || !ReadPlayerRecord(j, record, why)) {
                // Only the first bad record is named; later ones do not overwrite its message.
                if (!damaged)
                    error = "player " + std::to_string(i) + " wrote no record" +
                            (why.empty() ? "" : ": " + why);
                damaged = true;
            }
            // The worker was told its seed but not its place in the lab, so the index is filled in
            // here.
            record.index = i;
            record.seed = PlayerSeed(o.seed, i);
            // ReplayCommand takes the tuning separately but bot and ads from the options, so a
            // copy carries this run's values; `o` itself holds those from before the sweep.
            SimOptions played = o;
            played.bot = lab.runs[r].bot;
            played.ads = lab.runs[r].ads;
            record.replay = ReplayCommand(played, lab.runs[r].tuning, record.seed);
            progress.Done(static_cast<int>(record.session.fights.size()));
        },
        [&] { progress.Tick(); }, error);
    // One bad record fails the lab, so no statistics are computed over part of the players.
    if (!ok || damaged) {
        std::fprintf(stderr, "fight-sim: %s\n", error.c_str());
        return 1;
    }
    lab.timing.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (LabRun& r : lab.runs)
        r.stats = ComputeRunStats(r.players);
    FillTiming(lab);
    return Present(lab, outputs);
}

// -- merge -----------------------------------------------------------------------------------

namespace {

// Every field merge reads, checked for its type before anything is taken from the shard, so
// a damaged or edited shard is refused by its field's name instead of crashing the merge.
void CheckShard(const json& shard) {
    const json& config = ObjectField(shard, "config", "");
    const int players = Field<int>(config, "players", "config");
    if (players < 1 || players > 1'000'000)
        throw FieldError("field 'config.players' is not from 1 to 1000000");
    // The values are dropped here: these calls are made for their checks, which throw FieldError.
    Field<int>(config, "fights", "config");
    Field<uint64_t>(config, "seed", "config");
    Field<std::string>(config, "bot", "config");
    Field<std::string>(config, "ads", "config");
    Field<bool>(config, "x2", "config");
    // Filled only to check the tuning; RunMerge reads the values again for itself.
    GameTuning::TuningValues probe;
    ReadTuningObject(ObjectField(config, "tuning", "config"), "config.tuning", probe);
    // Tested before the lookup below because operator[] on a const object has no defined result
    // for a missing key.
    if (!config.contains("sweep")) throw FieldError("field 'config.sweep' is missing");
    // null, or one sweep a key: its name and its values as the labels write them.
    if (const json& sweeps = config["sweep"]; !sweeps.is_null()) {
        if (!sweeps.is_array()) throw FieldError("field 'config.sweep' is not an array");
        for (size_t k = 0; k < sweeps.size(); ++k) {
            const std::string at = FieldPath("config.sweep", k);
            if (!sweeps[k].is_object()) throw FieldError("field '" + at + "' is not an object");
            Field<std::string>(sweeps[k], "key", at);
            const json& values = ArrayField(sweeps[k], "values", at);
            for (size_t v = 0; v < values.size(); ++v)
                if (!values[v].is_string())
                    throw FieldError("field '" + FieldPath(at + ".values", v) +
                                     "' is not a string");
        }
    }
    const json& slice = ObjectField(shard, "shard", "");
    Field<int>(slice, "index", "shard");
    Field<int>(slice, "count", "shard");
    const json& runs = ArrayField(shard, "runs", "");
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string at = FieldPath("runs", r);
        Field<std::string>(runs[r], "label", at);
        GameTuning::TuningValues tuning;
        ReadTuningObject(ObjectField(runs[r], "tuning", at), FieldPath(at, "tuning"), tuning);
        // Only the array itself is checked here. RunMerge checks its entries one by one through
        // ReadPlayerRecord.
        ArrayField(runs[r], "players", at);
    }
    // Optional: merge counts a shard without timing as zero seconds and zero jobs.
    if (shard.contains("timing")) {
        const json& timing = ObjectField(shard, "timing", "");
        Field<double>(timing, "wall_seconds", "timing");
        Field<int>(timing, "jobs", "timing");
    }
}

// The checks go from coarse to fine: size and syntax, format, version, then the fields. With the
// version tested before the fields, a shard of another layout is reported as such and not as
// having a missing field. `out` may be filled even when the result is false.
bool ReadShard(const std::string& file, json& out, std::string& error) {
    if (!ReadInputJson(file, kMaxShardFileBytes, out, error)) return false;
    if (!out.is_object() || !out.contains("format") || out["format"] != kShardFormat) {
        error = "'" + file + "' is not a shard summary of fight-sim --shard";
        return false;
    }
    if (!out.contains("version") || out["version"] != kShardVersion) {
        error = "'" + file + "' is a shard summary of another version (field 'version' is not " +
                std::to_string(kShardVersion) + ")";
        return false;
    }
    try {
        CheckShard(out);
    } catch (const FieldError& e) {
        error = "'" + file + "': " + e.what();
        return false;
    }
    return true;
}

}  // namespace

// The first shard sets the configuration, the shard count and the list of runs, and the later ones
// must match it. Files may come in any order, but all shards of the run have to be there. Whatever
// is refused, a bad option or a bad shard, returns 2 with nothing presented.
int RunMerge(int argc, const char* const* argv) {
    bool asJson = false;
    std::string report, csv;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") {
            asJson = true;
        } else if (a == "--report") {
            // An empty name is refused too, since Outputs takes an empty string to mean no report.
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                std::fprintf(stderr, "fight-sim merge: --report needs a file name\n");
                return 2;
            }
            report = argv[++i];
        } else if (a == "--csv") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                std::fprintf(stderr, "fight-sim merge: --csv needs a folder\n");
                return 2;
            }
            csv = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            // Only a leading "--" makes an argument an option; anything else, even with a single
            // dash, is taken as a file name.
            std::fprintf(stderr, "fight-sim merge: unknown option '%s' (try --help)\n", a.c_str());
            return 2;
        } else {
            files.push_back(a);
        }
    }
    auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "fight-sim merge: %s\n", why.c_str());
        return 2;
    };
    if (files.empty()) return refuse("needs the shard summaries to merge");
    LabResult lab;
    const Outputs outputs{asJson, report, csv};
    if (std::string error; !CheckOutputs(lab, outputs, error)) return refuse(error);
    // Shard numbers met so far, and below, for each run, the player indices met so far.
    std::set<int> seen;
    std::vector<std::set<int>> playersSeen;
    for (const std::string& file : files) {
        json shard;
        std::string error;
        if (!ReadShard(file, shard, error)) return refuse(error);
        const ordered_json config = shard["config"];
        const int index = shard.value("shard", json::object()).value("index", 0);
        const int count = shard.value("shard", json::object()).value("count", 0);
        // Both are empty only at the first file, whose values become the reference for the others.
        if (lab.runs.empty() && seen.empty()) {
            lab.config = config;
            lab.players = config.value("players", 0);
            lab.shardCount = count;
        } else if (config != lab.config) {
            return refuse("'" + file + "' is a shard of another run (its players, fights, seed, " +
                          "bot, ads or tuning differ)");
        } else if (count != lab.shardCount) {
            return refuse("'" + file + "' is one of " + std::to_string(count) +
                          " shards, the others of " + std::to_string(lab.shardCount));
        }
        // This refuses a shard count below 1 as well, since no index can fit it.
        if (index < 1 || index > count) return refuse("'" + file + "' has no shard number");
        if (!seen.insert(index).second)
            return refuse("shard " + std::to_string(index) + "/" + std::to_string(count) +
                          " is given twice ('" + file + "')");
        const json& runs = shard["runs"];
        if (!runs.is_array()) return refuse("'" + file + "' holds no runs");
        if (lab.runs.empty()) {
            for (const json& r : runs) {
                LabRun run;
                run.label = r.value("label", "");
                // Kept in a variable because items() only refers to the object it walks and would
                // outlive a temporary.
                const json tuning = r.value("tuning", json::object());
                for (const auto& [key, value] : tuning.items())
                    if (value.is_number())
                        GameTuning::SetTuningValue(run.tuning, key, value.get<double>(), error);
                lab.runs.push_back(run);
            }
            playersSeen.resize(lab.runs.size());
        }
        // Runs are matched by position, not by label, so the number of them has to agree.
        if (runs.size() != lab.runs.size()) return refuse("'" + file + "' holds other runs");
        for (size_t r = 0; r < runs.size(); ++r) {
            const json& players = runs[r]["players"];
            for (size_t k = 0; k < players.size(); ++k) {
                const json& p = players[k];
                PlayerRecord record;
                if (!ReadPlayerRecord(p, record, error,
                                      FieldPath(FieldPath(FieldPath("runs", r), "players"), k)))
                    return refuse("'" + file + "': " + error);
                // The range and duplicate checks here are what lets the count below prove that no
                // player is missing.
                if (record.index < 0 || record.index >= lab.players ||
                    !playersSeen[r].insert(record.index).second)
                    return refuse("'" + file + "': player " + std::to_string(record.index) +
                                  " is out of range or already merged");
                lab.runs[r].players.push_back(std::move(record));
            }
        }
        const json timing = shard.value("timing", json::object());
        // Wall time adds up over the shards, even if they ran side by side: three shards of 100 s
        // count as 300 s. For jobs the largest value is kept.
        lab.timing.wallSeconds += timing.value("wall_seconds", 0.0);
        lab.timing.jobs = std::max(lab.timing.jobs, timing.value("jobs", 0));
    }
    // `seen` holds distinct numbers from 1 to the shard count, so an equal size means that none is
    // missing.
    if (static_cast<int>(seen.size()) != lab.shardCount) {
        std::string missing;
        for (int k = 1; k <= lab.shardCount; ++k)
            if (!seen.count(k)) missing += (missing.empty() ? "" : ", ") + std::to_string(k);
        return refuse("shards missing: " + missing + " of " + std::to_string(lab.shardCount));
    }
    for (LabRun& r : lab.runs) {
        // The indices are distinct and within range, so the right number of records means each
        // player is there exactly once.
        if (static_cast<int>(r.players.size()) != lab.players)
            return refuse("the shards hold " + std::to_string(r.players.size()) + " of " +
                          std::to_string(lab.players) + " players");
        // Records arrive in the order of the files. Sorting restores the order RunLab produces
        // before the statistics are computed.
        std::sort(r.players.begin(), r.players.end(),
                  [](const PlayerRecord& a, const PlayerRecord& b) { return a.index < b.index; });
        r.stats = ComputeRunStats(r.players);
    }
    // Must be set before Present, which would otherwise take the merged result for a single shard
    // and print its summary with all player records.
    lab.timing.shards = lab.shardCount;
    FillTiming(lab);
    return Present(lab, outputs);
}

// -- output ----------------------------------------------------------------------------------

void WriteLabJson(const LabResult& lab, std::ostream& out, bool players) {
    ordered_json j;
    // This header is what ReadShard looks for, so only output that carries the player records can
    // be merged.
    if (players) {
        j["format"] = kShardFormat;
        j["version"] = kShardVersion;
        j["shard"] = {{"index", lab.shardIndex}, {"count", lab.shardCount}};
    }
    j["config"] = lab.config;
    j["runs"] = ordered_json::array();
    for (const LabRun& r : lab.runs) {
        ordered_json run;
        run["label"] = r.label;
        run["tuning"] = TuningJson(r.tuning);
        run["stats"] = RunStatsJson(r.stats);
        // The baseline is recognised by its address, so the loop has to go over references and not
        // copies.
        if (&r != &lab.runs.front()) {
            // Against the first run, player by player (the same seeds play every run).
            run["against_baseline"] = ordered_json::array();
            const LabRun& base = lab.runs.front();
            for (const PairedDifference& d :
                 RunDifferences(base.stats, base.players, r.stats, r.players))
                run["against_baseline"].push_back(PairedDifferenceJson(d));
        }
        if (players) {
            run["players"] = ordered_json::array();
            for (const PlayerRecord& p : r.players)
                run["players"].push_back(PlayerRecordJson(p));
        }
        j["runs"].push_back(std::move(run));
    }
    // Merge reads back only the wall time and the jobs from here; it works out the memory figures
    // anew from the player records.
    j["timing"] = {{"wall_seconds", lab.timing.wallSeconds},
                   {"jobs", lab.timing.jobs},
                   {"shards", lab.timing.shards},
                   {"max_worker_peak_kb", lab.timing.maxWorkerPeakKb},
                   {"mean_worker_peak_kb", lab.timing.meanWorkerPeakKb},
                   {"mean_worker_growth_kb", lab.timing.meanWorkerGrowthKb}};
    // -1 puts a shard's JSON on one line, while 2 indents the summary for reading.
    out << j.dump(players ? -1 : 2) << '\n';
}

// Uses find because the configuration is const and may lack the field. A null sweep gives an empty
// title, and entries without a text key are passed over.
std::string SweepTitle(const ordered_json& config) {
    std::string out;
    const auto it = config.find("sweep");
    if (it == config.end() || !it->is_array()) return out;
    for (const ordered_json& sweep : *it)
        if (sweep.is_object() && sweep.contains("key") && sweep["key"].is_string())
            out += (out.empty() ? "" : " x ") + sweep["key"].get<std::string>();
    return out;
}
