#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/fight_sim/lab_stats.h"
#include "apps/fight_sim/player_record.h"
#include "apps/fight_sim/sim_options.h"

/// The players of one tuning of a lab run.
struct LabRun {
    std::string label;  // "KEY=VALUE" of a sweep ("K1=V1, K2=V2" of a grid), else empty
    GameTuning::TuningValues tuning;
    std::vector<PlayerRecord> players;  // by index
    RunStats stats;
    /// Who plays and how the ads end: the run's options unless a sweep varies them.
    BotKind bot = BotKind::random;
    std::optional<Platform::HeadlessAdPolicy> ads;
};

/// "trampoline_force x bot" for a sweep's keys, from a run's configuration; "" for no sweep.
std::string SweepTitle(const nlohmann::ordered_json& config);

/// What the lab's machinery measured: not part of the statistics, which do not depend on it.
struct LabTiming {
    double wallSeconds = 0;
    int jobs = 0;
    int shards = 0;  // merged shards; 0 for a run in one go
    long maxWorkerPeakKb = 0;
    double meanWorkerPeakKb = 0;
    double meanWorkerGrowthKb = 0;  // resident growth from a tenth of the fights to the end
};

/// A lab run, whole or one shard of it.
struct LabResult {
    /// Everything that decides the players' games: equal for every shard of one run.
    nlohmann::ordered_json config;
    int players = 0;
    int shardIndex = 0;  // 1-based; 0: not a shard
    int shardCount = 0;
    std::vector<LabRun> runs;
    LabTiming timing;
    /// A comparison of runs played elsewhere (fight-sim compare): the files' names, each with
    /// what it holds; empty for a run played or merged here.
    std::vector<std::string> compared;
};

/// Plays a lab run as the options say and prints it; the exit status.
int RunLab(const SimOptions& options);
/// fight-sim merge [--json] [--report FILE] SHARD...: argv[0] is "merge"'s own position.
int RunMerge(int argc, const char* const* argv);
/// fight-sim compare [--json] [--report FILE] A.json B.json: two runs side by side, B against A.
int RunCompare(int argc, const char* const* argv);

void WriteLabText(const LabResult& lab, std::ostream& out);
/// The statistics as JSON; with `players`, every player's record too (a shard's summary).
void WriteLabJson(const LabResult& lab, std::ostream& out, bool players);
/// Tidy CSV files in `folder` (players.csv, fights.csv, levels.csv, runs.csv); false when one
/// cannot be written.
bool WriteLabCsv(const LabResult& lab, const std::string& folder, std::string& error);
/// One self-contained HTML page (inline SVG, nothing fetched); false when it cannot be written.
bool WriteLabReport(const LabResult& lab, const std::string& file, std::string& error);
