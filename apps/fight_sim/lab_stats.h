#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/fight_sim/player_record.h"

/// A 95 % interval of a share or a mean.
struct Interval {
    double low = 0;
    double high = 0;
};

/// The Wilson score interval (95 %) of `successes` out of `n`: sound at small counts and at
/// shares near 0 or 1, where the normal approximation gives nonsense; [0, 1] for n = 0.
Interval Wilson(long successes, long n);

/// One level of a lab run: the fights fought on it, by every player that reached it.
struct LevelStats {
    int level = 0;
    int players = 0;  // players with at least one fight on this level
    /// Of them, players whose fights ran out on this level: the run stopped them here, not the
    /// level.
    int ranOut = 0;
    /// Fights before the first on this level, and minutes (fight time plus full-screen ads),
    /// over the players who reached it: median and 90th percentile.
    double fightsToReachMedian = 0;
    double fightsToReachP90 = 0;
    double minutesToReachMedian = 0;
    double minutesToReachP90 = 0;
    /// Share of all players past this level when their fights ran out.
    double sharePast = 0;
    int fights = 0;
    int wins = 0;
    int losses = 0;
    double winRate = 0;
    Interval winRateInterval;
    double medianSeconds = 0;  // decided fights
    double exchangesPerFight = 0;
};

/// The n-th fight of every player (n from 1): where cash and poses stand after it.
struct FightIndexStats {
    int fight = 0;
    int players = 0;
    double winRate = 0;
    Interval winRateInterval;
    double meanCash = 0;
    double medianCash = 0;
    double p10Cash = 0;
    double p90Cash = 0;
    double meanPoses = 0;
    /// The level the players fought this fight on: median and the middle 80 %.
    double medianLevel = 0;
    double p10Level = 0;
    double p90Level = 0;
};

/// The share of the players past level N (their level above N) after F fights: a row per F,
/// a column per N. F at steps (every fight to 5, then by 5 to 50, by 10 to 100, by 50 to 500,
/// by 100 on) and always the last; N every level below the highest reached, at the same steps
/// when there are more than kEveryLevel of them.
struct PastLevelTable {
    std::vector<int> afterFights;
    std::vector<int> levels;
    std::vector<std::vector<double>> share;  // [row of afterFights][column of levels]
    static constexpr int kEveryLevel = 30;
};

/// 1 … `last` at the steps of PastLevelTable, `last` included; empty for last < 1.
std::vector<int> TableSteps(int last);

/// Where the cash comes from and goes, per fight over every fight of a run.
struct EconomyStats {
    double winPerFight = 0;        // the win sequence's credit
    double endScreenPerFight = 0;  // the end screen's credit
    double x2PerFight = 0;         // the double-coins reward
    double spentPerFight = 0;      // on poses
    /// Per pose 0 … 5: players who bought it, the fight before which they did (median, 90th
    /// percentile, over those players) and the cash spent on it per player.
    struct Pose {
        int buyers = 0;
        double fightMedian = 0;
        double fightP90 = 0;
        double spentPerPlayer = 0;
    };
    std::array<Pose, 6> poses;
    // Ads per fight and per player (banners: "banner_started", one at each level's start).
    double interstitialsPerFight = 0, rewardedPerFight = 0, bannersPerFight = 0;
    double adSecondsPerFight = 0;
    double interstitialsPerPlayer = 0, rewardedPerPlayer = 0, bannersPerPlayer = 0;
    double adMinutesPerPlayer = 0;
    // Loss streaks: each player's longest run of losses in a row.
    double longestLossStreakMedian = 0;
    double longestLossStreakP90 = 0;
    int longestLossStreak = 0;
    double shareWithFiveLossesInARow = 0;
};

/// A player whose games went wrong (undecided fights, stuck ads, log errors, a save not
/// written): worth replaying alone.
struct PlayerOfNote {
    int index = 0;
    uint64_t seed = 0;
    std::string why;
    std::string replay;
};

/// What the players of one run add up to. Drawn from the records alone, so the same records
/// give the same statistics however they were played (jobs, shards).
struct RunStats {
    int players = 0;
    int fights = 0;
    int wins = 0;
    int losses = 0;
    int undecided = 0;
    double winRate = 0;
    Interval winRateInterval;
    double firstFightWinRate = 0;
    Interval firstFightWinRateInterval;
    double medianSeconds = 0;
    double exchangesPerFight = 0;
    double meanFinalLevel = 0;
    int maxFinalLevel = 0;
    double meanFinalCash = 0;
    /// The players' spread about those two means (sample standard deviation), so that two runs'
    /// means can be compared from their summaries alone; NaN when read from a summary written
    /// before it was kept.
    double sdFinalLevel = 0;
    double sdFinalCash = 0;
    double meanFinalPoses = 0;
    int warnings = 0;
    int errors = 0;
    std::vector<LevelStats> levels;
    /// The levels with the highest loss rate among those with at least kHardestMinFights
    /// fights, highest first (ties: the lower level first); at most five.
    std::vector<LevelStats> hardest;
    static constexpr int kHardestMinFights = 30;
    EconomyStats economy;
    /// "player", "opponent": the striking side's hits, striking part by struck part.
    std::map<std::string, HitMatrix> strikes;
    /// The same, counted as hit points lost.
    std::map<std::string, HitMatrix> damage;
    std::vector<FightIndexStats> overFights;
    PastLevelTable pastLevel;
    /// The first players of note, by index; at most kPlayersOfNote.
    std::vector<PlayerOfNote> ofNote;
    static constexpr size_t kPlayersOfNote = 10;
};

RunStats ComputeRunStats(const std::vector<PlayerRecord>& players);

/// A variant against the baseline over the same players (a sweep plays the same seeds in every
/// variant): the mean of the players' own differences and its 95 % interval, far narrower than
/// the two runs' intervals side by side, since each player's luck is in both.
struct PairedDifference {
    std::string figure;  // "win rate", "final level", "final cash"
    double baseline = 0;
    double variant = 0;
    double difference = 0;  // variant − baseline, the mean over the players
    Interval interval;
    int players = 0;  // players in both runs
    /// Paired over the players; false: two independent samples (only the statistics were at
    /// hand), the win rate's interval by Newcombe's method and the means' by Welch's, left open
    /// (NaN) when a summary holds no spread of its means (written before it was kept).
    bool paired = true;
};

/// The paired differences of the headline figures; players are matched by index.
std::vector<PairedDifference> PairedDifferences(const std::vector<PlayerRecord>& baseline,
                                                const std::vector<PlayerRecord>& variant);
/// The variant against the baseline: paired when both runs' player records are at hand, else
/// from their statistics alone.
std::vector<PairedDifference> RunDifferences(const RunStats& baseline,
                                             const std::vector<PlayerRecord>& baselinePlayers,
                                             const RunStats& variant,
                                             const std::vector<PlayerRecord>& variantPlayers);
/// Newcombe's interval (95 %) of the difference of two independent shares, b − a.
Interval NewcombeDifference(long aSuccesses, long aN, long bSuccesses, long bN);
/// A sample's mean, its standard deviation and its size.
struct MeanOf {
    double mean = 0;
    double sd = 0;
    long n = 0;
};
/// Welch's interval (95 %) of the difference of two independent means, b − a, with the
/// Welch–Satterthwaite degrees of freedom; NaN ends when a spread is unknown (NaN) or a sample
/// has fewer than two values.
Interval WelchDifference(const MeanOf& a, const MeanOf& b);
/// The 97.5 % quantile of Student's t with `df` degrees of freedom (df may be fractional): exact at
/// 1 (and below) and 2, within 0.1 % from 3 on, interpolated between.
double StudentT975(double df);
nlohmann::ordered_json PairedDifferenceJson(const PairedDifference& d);
/// Reads back what RunStatsJson wrote (the figures a comparison and a report draw on); false
/// with `error` naming the field for a damaged one.
bool ReadRunStats(const nlohmann::ordered_json& j, RunStats& stats, std::string& error);
nlohmann::ordered_json IntervalJson(const Interval& i);
nlohmann::ordered_json RunStatsJson(const RunStats& stats);

/// The median of `values` (sorted here); 0 when empty.
double Median(std::vector<double> values);
/// The q-quantile (0 … 1) of `values` by linear interpolation between order statistics; 0 when
/// empty.
double Quantile(std::vector<double> values, double q);
