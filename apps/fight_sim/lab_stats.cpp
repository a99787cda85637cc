/*
 * Turns the per-player records of a simulated run into summary statistics, writes them as JSON,
 * reads them back, and compares two runs. ComputeRunStats walks the players' fights once to
 * collect sums and value lists, then derives rates, medians and intervals from them. RunStatsJson
 * and ReadRunStats share one set of key names, so a key changed in one has to change in the other.
 * RunDifferences pairs the players when both runs still have their records, and otherwise works
 * from the two summaries alone, such as ones read from JSON. Small statistical helpers sit beneath
 * this and give defined results for empty input.
 */
#include "apps/fight_sim/lab_stats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using nlohmann::ordered_json;

// Takes the values by copy because it sorts them, so the caller's order stays as it was. An even
// count gives the mean of the two middle values: {10, 1, 4, 2} sorts to {1, 2, 4, 10} and gives 3.
// Empty input gives 0, which a reader can't tell from a true median of 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Interpolates linearly between the two sorted values around position q * (size - 1). For {10, 20,
// 30, 40} and q = 0.9 the position is 2.7, so the result is 30 + 10 * 0.7 = 37. The empty check
// must stay ahead of size() - 1, which would wrap around for an unsigned zero.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(at));
    // At q = 1 the position is the last element itself; the cap keeps hi from pointing one past
    // it.
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

// The 95 % Wilson score interval for a share of successes. Unlike the plain normal interval it
// keeps a width at 0 or n successes: 10 of 10 gives about 0.72 to 1, and 5 of 10 about 0.24 to
// 0.76. Without trials nothing is known, so the answer is the whole range from 0 to 1.
Interval Wilson(long successes, long n) {
    if (n <= 0) return {0, 1};
    constexpr double z = 1.959963984540054;
    const double p = static_cast<double>(successes) / static_cast<double>(n);
    const double nn = static_cast<double>(n);
    const double centre = (p + z * z / (2 * nn)) / (1 + z * z / nn);
    const double half = z / (1 + z * z / nn) * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn));
    // Rounding can push an end slightly outside 0 to 1 when successes are 0 or n, hence the
    // clamps.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Low comes first, then high; IntervalField relies on this order and on there being exactly two
// elements.
ordered_json IntervalJson(const Interval& i) {
    return ordered_json::array({i.low, i.high});
}

namespace {

// The guard against division by zero for the averages and rates here: a run without players or
// fights gets 0 and not NaN.
double Share(double part, double whole) {
    return whole > 0 ? part / whole : 0;
}

// 0 for fewer than two values.
double SampleSd(const std::vector<double>& v, double mean) {
    if (v.size() < 2) return 0;
    double squares = 0;
    for (double x : v)
        squares += (x - mean) * (x - mean);
    // Divides by n - 1, as the mean was estimated from the same values: {2, 4, 6} around 4 has
    // squares summing to 8, so the result is sqrt(8 / 2) = 2.
    return std::sqrt(squares / static_cast<double>(v.size() - 1));
}

// What ComputeRunStats gathers for one level across the players. fightsToReach and minutesToReach
// get one entry per player who fought there, ranOut counts players whose last fight was at this
// level, and seconds leaves out undecided fights although fights counts them.
struct LevelTally {
    int players = 0;
    int ranOut = 0;
    std::vector<double> fightsToReach, minutesToReach;
    int fights = 0;
    int wins = 0;
    int losses = 0;
    long exchanges = 0;
    std::vector<double> seconds;
};

}  // namespace

// Row or column numbers for a table that gets coarser as it grows: 1 to 5 singly, then by 5 up to
// 50, by 10 up to 100, by 50 up to 500 and by 100 beyond. The last value is added even off the
// grid, so 12 gives 1, 2, 3, 4, 5, 10, 12. A last below 1 gives an empty list.
std::vector<int> TableSteps(int last) {
    std::vector<int> out;
    for (int v = 1; v <= last;) {
        out.push_back(v);
        const int step = v < 5 ? 1 : v < 50 ? 5 : v < 100 ? 10 : v < 500 ? 50 : 100;
        // Moves to the next multiple of the step, so the values stay on round numbers: from 50
        // with step 10 it is (5 + 1) * 10 = 60.
        v = v < 5 ? v + 1 : (v / step + 1) * step;
    }
    if (last >= 1 && out.back() != last) out.push_back(last);
    return out;
}

namespace {

// A player's level after each of its fights: the next fight's, and after the last the level it
// stopped on (also after fights it never played, when its run ended early).
PastLevelTable PastLevel(const std::vector<PlayerRecord>& players, int maxFinalLevel) {
    PastLevelTable t;
    size_t fights = 0;
    for (const PlayerRecord& p : players)
        fights = std::max(fights, p.session.fights.size());
    t.afterFights = TableSteps(static_cast<int>(fights));
    // Nobody finishes above maxFinalLevel, so a column for that level would show 0 for the final
    // levels; the columns stop one below. With a maximum of 1 or less there are no columns, and
    // the rows stay empty.
    const int highest = maxFinalLevel - 1;
    if (highest <= PastLevelTable::kEveryLevel)
        for (int n = 1; n <= highest; ++n)
            t.levels.push_back(n);
    else
        t.levels = TableSteps(highest);
    // The cells first hold head counts, stored as doubles, and are divided by the number of
    // players in a second pass below.
    t.share.assign(t.afterFights.size(), std::vector<double>(t.levels.size(), 0));
    for (const PlayerRecord& p : players) {
        const std::vector<FightRecord>& f = p.session.fights;
        for (size_t r = 0; r < t.afterFights.size(); ++r) {
            const size_t after = static_cast<size_t>(t.afterFights[r]);
            // Fights are indexed from 0, so f[after] is the fight that follows the first 'after'
            // ones. With fights at levels 1 and 2 and a final level of 3, the level after one
            // fight is f[1].level = 2, and after two fights it is session.level = 3.
            const int level = after < f.size() ? f[after].level : p.session.level;
            for (size_t c = 0; c < t.levels.size(); ++c)
                t.share[r][c] += level > t.levels[c];
        }
    }
    for (auto& row : t.share)
        for (double& v : row)
            v = Share(v, static_cast<double>(players.size()));
    return t;
}

}  // namespace

// Works in two phases: the loop over players only adds up and collects, and what follows turns the
// sums into rates and quantiles. Several fields of the result, mainly in the economy part, hold
// plain totals until that second phase divides them, so they must not be read as averages before
// it. An empty list of players is fine and yields zeros with the widest Wilson intervals.
RunStats ComputeRunStats(const std::vector<PlayerRecord>& players) {
    RunStats s;
    s.players = static_cast<int>(players.size());
    std::map<int, LevelTally> levels;
    std::vector<double> seconds;
    long exchanges = 0;
    int firstWins = 0, withFights = 0;
    double finalLevel = 0, finalCash = 0, finalPoses = 0;
    std::vector<double> finalLevels, finalCashes;
    // One column per fight number, over the players who got that far. Later columns may therefore
    // rest on fewer players than earlier ones.
    struct Column {
        int players = 0;
        int wins = 0;
        double poses = 0;
        std::vector<double> cash, level;
    };
    std::vector<Column> columns;
    EconomyStats& e = s.economy;
    std::array<std::vector<double>, 6> boughtAt;
    std::vector<double> streaks;
    int fiveInARow = 0;
    for (const PlayerRecord& p : players) {
        const SessionSummary& session = p.session;
        // Levels this player has already fought at, so that a level is counted as reached once per
        // player, however many fights are spent on it.
        std::map<int, bool> played;
        double minutes = 0;
        int streak = 0, longest = 0;
        for (size_t i = 0; i < session.fights.size(); ++i) {
            const FightRecord& f = session.fights[i];
            LevelTally& l = levels[f.level];
            ++l.fights;
            l.exchanges += f.exchanges;
            exchanges += f.exchanges;
            // Both figures describe what came before the level's first fight. i is the number of
            // earlier fights: a player first meeting level 2 in the third fight (i = 2) took 2
            // fights to reach it. For the same reason minutes must grow only after this block, or
            // the fight's own time would count as time needed to reach it.
            if (!played[f.level]) {
                ++l.players;
                l.fightsToReach.push_back(static_cast<double>(i));
                l.minutesToReach.push_back(minutes);
            }
            played[f.level] = true;
            minutes += (f.seconds + f.adSeconds) / 60;
            if (i + 1 == session.fights.size()) ++l.ranOut;
            // Anything but a loss ends the streak, an undecided fight included: loss, loss,
            // undecided, loss has a longest streak of 2.
            streak = f.result == FightRecord::Result::loss ? streak + 1 : 0;
            longest = std::max(longest, streak);
            // From here to the adSeconds line these are totals over the fights, despite the names;
            // they are divided by the fight count after the loop.
            e.winPerFight += f.cashWin;
            e.endScreenPerFight += f.cashEndScreen;
            e.x2PerFight += f.cashX2;
            e.spentPerFight += f.cashSpent;
            e.interstitialsPerFight += f.interstitials;
            e.rewardedPerFight += f.rewarded;
            e.bannersPerFight += f.banners;
            e.adSecondsPerFight += f.adSeconds;
            for (const FightRecord::Purchase& b : f.bought)
                if (b.pose >= 0 && b.pose < 6) {
                    // Poses outside 0 to 5 have been skipped, as k indexes two six-element arrays.
                    // The stored fight number counts from 1, and spentPerPlayer is a running total
                    // until it is divided by the players further down.
                    const size_t k = static_cast<size_t>(b.pose);
                    boughtAt[k].push_back(static_cast<double>(i + 1));
                    e.poses[k].spentPerPlayer += b.price;
                }
            const bool win = f.result == FightRecord::Result::win;
            if (win) ++l.wins, ++s.wins;
            if (f.result == FightRecord::Result::loss) ++l.losses, ++s.losses;
            if (f.result == FightRecord::Result::undecided) ++s.undecided;
            // Undecided fights stay out of the duration medians. They do count in the fights that
            // the win rates divide by, so win rate and loss rate need not add up to 1.
            if (f.result != FightRecord::Result::undecided) {
                l.seconds.push_back(f.seconds);
                seconds.push_back(f.seconds);
            }
            // Sessions differ in length, so the columns grow when a player gets further than those
            // before. The reference c is taken after the resize, which may move the elements.
            if (columns.size() <= i) columns.resize(i + 1);
            Column& c = columns[i];
            ++c.players;
            c.wins += win;
            c.poses += f.poses;
            c.cash.push_back(f.cash);
            c.level.push_back(f.level);
        }
        // A player without a loss, or without fights, adds a 0 here, so the streak quantiles cover
        // the whole group.
        streaks.push_back(longest);
        fiveInARow += longest >= 5;
        e.longestLossStreak = std::max(e.longestLossStreak, longest);
        s.fights += static_cast<int>(session.fights.size());
        // Players without a fight are left out of the first-fight win rate, which divides by
        // withFights and not by the number of players.
        if (!session.fights.empty()) {
            ++withFights;
            firstWins += session.fights.front().result == FightRecord::Result::win;
        }
        for (const auto& [side, matrix] : session.strikes)
            for (const auto& [striking, row] : matrix)
                for (const auto& [struck, n] : row)
                    s.strikes[side][striking][struck] += n;
        for (const auto& [side, matrix] : session.damage)
            for (const auto& [striking, row] : matrix)
                for (const auto& [struck, n] : row)
                    s.damage[side][striking][struck] += n;
        finalLevel += session.level;
        finalCash += session.cash;
        finalLevels.push_back(session.level);
        finalCashes.push_back(session.cash);
        finalPoses += session.posesOwned;
        s.maxFinalLevel = std::max(s.maxFinalLevel, session.level);
        s.warnings += session.warnings;
        s.errors += session.errors;
        std::string why;
        // Adds a count and its label to the reasons, separated by commas, and skips counts of
        // zero: 2 undecided fights and 1 error become "2 undecided, 1 errors".
        auto note = [&why](int n, const char* what) {
            if (n > 0) why += (why.empty() ? "" : ", ") + std::to_string(n) + " " + what;
        };
        note(session.Count(FightRecord::Result::undecided), "undecided");
        note(session.stuckAds, "stuck ads");
        note(session.errors, "errors");
        if (!session.saved) why += std::string(why.empty() ? "" : ", ") + "save not written";
        // Keeps the first players with something to report, in the order of the input, up to the
        // limit. Those beyond it are missing from this list only; their warnings and errors are
        // already in the totals.
        if (!why.empty() && s.ofNote.size() < RunStats::kPlayersOfNote)
            s.ofNote.push_back({p.index, p.seed, why, p.replay});
    }
    s.winRate = Share(s.wins, s.fights);
    s.winRateInterval = Wilson(s.wins, s.fights);
    s.firstFightWinRate = Share(firstWins, withFights);
    s.firstFightWinRateInterval = Wilson(firstWins, withFights);
    s.medianSeconds = Median(seconds);
    s.exchangesPerFight = Share(static_cast<double>(exchanges), s.fights);
    s.meanFinalLevel = Share(finalLevel, s.players);
    s.meanFinalCash = Share(finalCash, s.players);
    s.meanFinalPoses = Share(finalPoses, s.players);
    // SampleSd measures the spread around the mean it is given, so the two means above have to be
    // final first. The spreads are kept because WelchDifference needs them when only the summaries
    // are left.
    s.sdFinalLevel = SampleSd(finalLevels, s.meanFinalLevel);
    s.sdFinalCash = SampleSd(finalCashes, s.meanFinalCash);
    // The map iterates by rising level, which puts s.levels in that order too. The list of hardest
    // levels depends on it for its ties.
    for (auto& [level, t] : levels) {
        LevelStats l;
        l.level = level;
        l.players = t.players;
        l.fights = t.fights;
        l.wins = t.wins;
        l.losses = t.losses;
        l.winRate = Share(t.wins, t.fights);
        l.winRateInterval = Wilson(t.wins, t.fights);
        l.medianSeconds = Median(std::move(t.seconds));
        l.exchangesPerFight = Share(static_cast<double>(t.exchanges), t.fights);
        l.ranOut = t.ranOut;
        l.fightsToReachMedian = Quantile(t.fightsToReach, 0.5);
        l.fightsToReachP90 = Quantile(t.fightsToReach, 0.9);
        l.minutesToReachMedian = Quantile(t.minutesToReach, 0.5);
        l.minutesToReachP90 = Quantile(t.minutesToReach, 0.9);
        s.levels.push_back(l);
    }
    // Past level N: the players whose final level is above it.
    for (LevelStats& l : s.levels) {
        int past = 0;
        for (const PlayerRecord& p : players)
            past += p.session.level > l.level;
        l.sharePast = Share(past, s.players);
    }
    s.pastLevel = PastLevel(players, s.maxFinalLevel);
    // Hardest by loss rate, where there are fights enough for the rate to mean something.
    s.hardest.clear();
    for (const LevelStats& l : s.levels)
        if (l.fights >= RunStats::kHardestMinFights && l.losses > 0) s.hardest.push_back(l);
    // Compares the loss rates by cross-multiplying, which needs no division and no rounding: 30
    // losses in 40 fights go before 60 in 100, as 30 * 100 = 3000 exceeds 60 * 40 = 2400. The long
    // factor keeps the product from being computed in int. Being stable, the sort leaves equal
    // rates in order of level.
    std::stable_sort(
        s.hardest.begin(), s.hardest.end(), [](const LevelStats& a, const LevelStats& b) {
            return a.losses * static_cast<long>(b.fights) > b.losses * static_cast<long>(a.fights);
        });
    const double fightCount = s.fights, playerCount = s.players;
    for (double* v :
         {&e.winPerFight, &e.endScreenPerFight, &e.x2PerFight, &e.spentPerFight,
          &e.interstitialsPerFight, &e.rewardedPerFight, &e.bannersPerFight, &e.adSecondsPerFight})
        *v = Share(*v, fightCount);
    // Per fight times fights per player gives the total per player, so these lines have to follow
    // the division above. With 30 interstitials in 10 fights by 2 players it is 3 * 5 = 15 each.
    e.interstitialsPerPlayer = e.interstitialsPerFight * Share(fightCount, playerCount);
    e.rewardedPerPlayer = e.rewardedPerFight * Share(fightCount, playerCount);
    e.bannersPerPlayer = e.bannersPerFight * Share(fightCount, playerCount);
    e.adMinutesPerPlayer = e.adSecondsPerFight * Share(fightCount, playerCount) / 60;
    // boughtAt has one entry per recorded purchase, and its size becomes buyers. For a pose nobody
    // bought both fight quantiles are 0, so buyers has to be looked at first.
    for (size_t k = 0; k < 6; ++k) {
        EconomyStats::Pose& pose = e.poses[k];
        pose.buyers = static_cast<int>(boughtAt[k].size());
        pose.fightMedian = Quantile(boughtAt[k], 0.5);
        pose.fightP90 = Quantile(boughtAt[k], 0.9);
        pose.spentPerPlayer = Share(pose.spentPerPlayer, playerCount);
    }
    e.longestLossStreakMedian = Quantile(streaks, 0.5);
    e.longestLossStreakP90 = Quantile(streaks, 0.9);
    e.shareWithFiveLossesInARow = Share(fiveInARow, playerCount);
    // May only cut after the sort, or it would keep the five lowest levels and not the five
    // hardest.
    if (s.hardest.size() > 5) s.hardest.resize(5);
    for (size_t i = 0; i < columns.size(); ++i) {
        Column& c = columns[i];
        FightIndexStats f;
        f.fight = static_cast<int>(i + 1);
        f.players = c.players;
        f.winRate = Share(c.wins, c.players);
        f.winRateInterval = Wilson(c.wins, c.players);
        f.meanPoses = Share(c.poses, c.players);
        double cash = 0;
        for (double x : c.cash)
            cash += x;
        f.meanCash = Share(cash, c.players);
        f.medianLevel = Quantile(c.level, 0.5);
        f.p10Level = Quantile(c.level, 0.1);
        f.p90Level = Quantile(c.level, 0.9);
        f.p10Cash = Quantile(c.cash, 0.1);
        f.p90Cash = Quantile(c.cash, 0.9);
        // Comes last because it moves the cash values out; the mean and the quantiles above still
        // need them.
        f.medianCash = Median(std::move(c.cash));
        s.overFights.push_back(f);
    }
    return s;
}

namespace {

// ReadRunStats reads these keys back one by one and refuses the whole summary if one is missing.
// The nested pairs become objects with "median" and "p90".
ordered_json LevelJson(const LevelStats& l) {
    return {
        {"level", l.level},
        {"players", l.players},
        {"fights", l.fights},
        {"wins", l.wins},
        {"losses", l.losses},
        {"win_rate", l.winRate},
        {"win_rate_interval", IntervalJson(l.winRateInterval)},
        {"median_fight_seconds", l.medianSeconds},
        {"exchanges_per_fight", l.exchangesPerFight},
        {"ran_out_here", l.ranOut},
        {"fights_to_reach", {{"median", l.fightsToReachMedian}, {"p90", l.fightsToReachP90}}},
        {"minutes_to_reach", {{"median", l.minutesToReachMedian}, {"p90", l.minutesToReachP90}}},
        {"share_past", l.sharePast}};
}

}  // namespace

// The keys come out in the order they are set here, as ordered_json keeps insertion order. A
// spread that is NaN, as after reading a summary without one, is written as null when the JSON is
// dumped, and ReadRunStats accepts that.
ordered_json RunStatsJson(const RunStats& s) {
    ordered_json j;
    j["players"] = s.players;
    j["fights"] = s.fights;
    j["wins"] = s.wins;
    j["losses"] = s.losses;
    j["undecided"] = s.undecided;
    j["win_rate"] = s.winRate;
    j["win_rate_interval"] = IntervalJson(s.winRateInterval);
    j["first_fight_win_rate"] = s.firstFightWinRate;
    j["first_fight_win_rate_interval"] = IntervalJson(s.firstFightWinRateInterval);
    j["median_fight_seconds"] = s.medianSeconds;
    j["exchanges_per_fight"] = s.exchangesPerFight;
    j["mean_final_level"] = s.meanFinalLevel;
    j["max_final_level"] = s.maxFinalLevel;
    j["mean_final_cash"] = s.meanFinalCash;
    j["sd_final_level"] = s.sdFinalLevel;
    j["sd_final_cash"] = s.sdFinalCash;
    j["mean_final_poses"] = s.meanFinalPoses;
    j["warnings"] = s.warnings;
    j["errors"] = s.errors;
    j["levels"] = ordered_json::array();
    for (const LevelStats& l : s.levels)
        j["levels"].push_back(LevelJson(l));
    // Only the level is read back from these entries; ReadRunStats finds the rest in "levels". The
    // loss rate and its interval are worked out here for the reader of the JSON.
    j["hardest_levels"] = ordered_json::array();
    for (const LevelStats& l : s.hardest)
        j["hardest_levels"].push_back(
            {{"level", l.level},
             {"fights", l.fights},
             {"losses", l.losses},
             {"loss_rate", Share(l.losses, l.fights)},
             {"loss_rate_interval", IntervalJson(Wilson(l.losses, l.fights))}});
    j["hit_matrix"] = s.strikes;
    j["damage_matrix"] = s.damage;
    j["over_fights"] = ordered_json::array();
    for (const FightIndexStats& f : s.overFights)
        j["over_fights"].push_back(
            {{"fight", f.fight},
             {"players", f.players},
             {"win_rate", f.winRate},
             {"win_rate_interval", IntervalJson(f.winRateInterval)},
             {"mean_cash", f.meanCash},
             {"median_cash", f.medianCash},
             {"p10_cash", f.p10Cash},
             {"p90_cash", f.p90Cash},
             {"level", {{"p10", f.p10Level}, {"median", f.medianLevel}, {"p90", f.p90Level}}},
             {"mean_poses", f.meanPoses}});
    j["share_past_level"] = {{"after_fights", s.pastLevel.afterFights},
                             {"levels", s.pastLevel.levels},
                             {"share", s.pastLevel.share}};
    const EconomyStats& e = s.economy;
    ordered_json poses = ordered_json::array();
    for (const EconomyStats::Pose& p : e.poses)
        poses.push_back({{"buyers", p.buyers},
                         {"bought_before_fight", {{"median", p.fightMedian}, {"p90", p.fightP90}}},
                         {"spent_per_player", p.spentPerPlayer}});
    j["economy"] = {
        {"cash_in_per_fight",
         {{"win", e.winPerFight}, {"end_screen", e.endScreenPerFight}, {"x2", e.x2PerFight}}},
        {"cash_spent_per_fight", e.spentPerFight},
        {"poses", poses},
        {"ads_per_fight",
         {{"interstitials", e.interstitialsPerFight},
          {"rewarded", e.rewardedPerFight},
          {"banners", e.bannersPerFight},
          {"seconds", e.adSecondsPerFight}}},
        {"ads_per_player",
         {{"interstitials", e.interstitialsPerPlayer},
          {"rewarded", e.rewardedPerPlayer},
          {"banners", e.bannersPerPlayer},
          {"minutes", e.adMinutesPerPlayer}}},
        {"longest_loss_streak",
         {{"median", e.longestLossStreakMedian},
          {"p90", e.longestLossStreakP90},
          {"max", e.longestLossStreak},
          {"share_five_or_more", e.shareWithFiveLossesInARow}}}};
    // ReadRunStats doesn't restore this list, so a summary that has been read back has no players
    // of note.
    j["players_of_note"] = ordered_json::array();
    for (const PlayerOfNote& p : s.ofNote)
        j["players_of_note"].push_back(
            {{"index", p.index}, {"seed", p.seed}, {"why", p.why}, {"replay", p.replay}});
    return j;
}

// Matches players of the two runs by index and looks at each one's own change, so differences
// between players don't widen the interval. Variant players without a counterpart in the baseline
// are skipped, and baseline players without one are never looked up. The differences are variant
// minus baseline.
std::vector<PairedDifference> PairedDifferences(const std::vector<PlayerRecord>& baseline,
                                                const std::vector<PlayerRecord>& variant) {
    // A named figure with the function that takes it from one session. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers.
    struct Figure {
        const char* name;
        double (*of)(const SessionSummary&);
    };
    static const Figure kFigures[] = {
        {"win rate",
         [](const SessionSummary& s) {
             return Share(s.Count(FightRecord::Result::win), static_cast<double>(s.fights.size()));
         }},
        {"final level", [](const SessionSummary& s) { return static_cast<double>(s.level); }},
        {"final cash", [](const SessionSummary& s) { return static_cast<double>(s.cash); }},
    };
    // Points into baseline, which outlives the map. If an index occurs twice there, the later
    // record is used.
    std::map<int, const PlayerRecord*> byIndex;
    for (const PlayerRecord& p : baseline)
        byIndex[p.index] = &p;
    std::vector<PairedDifference> out;
    for (const Figure& f : kFigures) {
        PairedDifference d;
        d.figure = f.name;
        std::vector<double> diffs;
        double base = 0, var = 0;
        for (const PlayerRecord& p : variant) {
            const auto it = byIndex.find(p.index);
            if (it == byIndex.end()) continue;
            const double a = f.of(it->second->session), b = f.of(p.session);
            base += a;
            var += b;
            diffs.push_back(b - a);
        }
        // Without any pair the entry is still returned, with 0 players and the struct's default
        // figures. For differences 1 and 3 the mean is 2, the squares sum to 2 and half is 1.96 *
        // sqrt(2 / 1 / 2) = 1.96. A single pair has no spread to measure, so its interval shrinks
        // to the difference itself.
        const double n = static_cast<double>(diffs.size());
        d.players = static_cast<int>(diffs.size());
        if (n > 0) {
            d.baseline = base / n;
            d.variant = var / n;
            double sum = 0;
            for (double x : diffs)
                sum += x;
            d.difference = sum / n;
            double squares = 0;
            for (double x : diffs)
                squares += (x - d.difference) * (x - d.difference);
            // The normal interval of a mean of many independent players' differences.
            const double half = n > 1 ? 1.96 * std::sqrt(squares / (n - 1) / n) : 0;
            d.interval = {d.difference - half, d.difference + half};
        }
        out.push_back(d);
    }
    return out;
}

ordered_json PairedDifferenceJson(const PairedDifference& d) {
    ordered_json j = {{"figure", d.figure},   {"baseline", d.baseline},
                      {"variant", d.variant}, {"difference", d.difference},
                      {"players", d.players}, {"paired", d.paired}};
    // NaN marks an interval that can't be given, as from WelchDifference without a spread; it
    // becomes null and not an array of two nulls.
    j["interval"] = std::isnan(d.interval.low) ? ordered_json() : IntervalJson(d.interval);
    return j;
}

// An interval for the share of b minus that of a, built from the two Wilson intervals by
// Newcombe's method. The lower end combines b's reach downwards with a's reach upwards, and the
// upper end the reverse, so it needn't be symmetric. 5 of 10 against 8 of 10 gives a difference of
// 0.3 with an interval of about -0.11 to 0.60.
Interval NewcombeDifference(long aSuccesses, long aN, long bSuccesses, long bN) {
    const Interval a = Wilson(aSuccesses, aN), b = Wilson(bSuccesses, bN);
    const double pa = Share(aSuccesses, aN), pb = Share(bSuccesses, bN), d = pb - pa;
    return {d - std::sqrt((pb - b.low) * (pb - b.low) + (a.high - pa) * (a.high - pa)),
            d + std::sqrt((b.high - pb) * (b.high - pb) + (pa - a.low) * (pa - a.low))};
}

namespace {

// The Cornish–Fisher expansion of t's quantile about the normal one (Abramowitz and Stegun
// 26.7.5): within 0.1 % from 3 degrees of freedom on.
double TExpansion(double df) {
    constexpr double z = 1.959963984540054;
    const double z3 = z * z * z, z5 = z3 * z * z, z7 = z5 * z * z, z9 = z7 * z * z;
    // The correction terms shrink with growing df, so the result tends to the normal z. For small
    // df they grow quickly, which is why StudentT975 uses this from 3 on only.
    return z + (z3 + z) / (4 * df) + (5 * z5 + 16 * z3 + 3 * z) / (96 * df * df) +
           (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / (384 * df * df * df) +
           (79 * z9 + 776 * z7 + 1482 * z5 - 1920 * z3 - 945 * z) / (92160 * df * df * df * df);
}

}  // namespace

// The factor for a two-sided 95 % interval with df degrees of freedom, which needn't be a whole
// number: WelchDifference passes fractions. The pieces meet at 2 and at 3, so the result has no
// jumps there.
double StudentT975(double df) {
    // Exact at 1 and 2 degrees of freedom; below 3, between those and the expansion's 3 by 1/df.
    constexpr double t1 = 12.706204736174705, t2 = 4.302652729749464;
    // Written as a negation so that NaN lands here too, along with values of 1 and below.
    if (!(df > 1)) return t1;
    // Linear in 1 / df between the two exact values: df = 1.5 lies a third of the way from t2 to
    // t1, about 7.10.
    if (df < 2) return t2 + (t1 - t2) * (1 / df - 0.5) / 0.5;
    if (df < 3) {
        const double t3 = TExpansion(3);
        // The same on the next stretch: 1 / df runs from 1/2, which gives t2, to 1/3, which gives
        // t3. At df = 2.5 the result is two fifths of the way from t3 to t2.
        return t3 + (t2 - t3) * (1 / df - 1.0 / 3) / (0.5 - 1.0 / 3);
    }
    return TExpansion(df);
}

// Welch's interval for the mean of b minus that of a, for groups that may differ in size and
// spread. An unknown spread or fewer than two values on either side gives NaN for both ends, which
// PairedDifferenceJson writes as null.
Interval WelchDifference(const MeanOf& a, const MeanOf& b) {
    const double open = std::nan("");
    if (std::isnan(a.sd) || std::isnan(b.sd) || a.n < 2 || b.n < 2) return {open, open};
    const double d = b.mean - a.mean;
    const double va = a.sd * a.sd / static_cast<double>(a.n),
                 vb = b.sd * b.sd / static_cast<double>(b.n);
    // Without any spread the formula for df would be 0 / 0, so the interval is the difference
    // itself.
    if (va + vb == 0) return {d, d};
    // The Welch–Satterthwaite degrees of freedom. Two groups of 5 with a spread of 2 have va = vb
    // = 0.8, hence 2.56 / (0.16 + 0.16) = 8; unequal groups give less than the sum of their sizes
    // minus 2.
    const double df =
        (va + vb) * (va + vb) /
        (va * va / static_cast<double>(a.n - 1) + vb * vb / static_cast<double>(b.n - 1));
    const double half = StudentT975(df) * std::sqrt(va + vb);
    return {d - half, d + half};
}

// Needs the player records of both runs for the paired way; if either list is empty, both runs are
// compared as independent groups. The figures and their order are the same either way. The win
// rate differs in meaning, though: paired it is the mean of the players' own rates, here the share
// of all fights. Players with 1 win in 1 and 0 in 3 make 0.5 the one way and 0.25 the other.
std::vector<PairedDifference> RunDifferences(const RunStats& a, const std::vector<PlayerRecord>& pa,
                                             const RunStats& b,
                                             const std::vector<PlayerRecord>& pb) {
    if (!pa.empty() && !pb.empty()) return PairedDifferences(pa, pb);
    // The initialisers go by position, so they have to follow the order of the struct's members;
    // the closing false marks the result as not paired.
    PairedDifference rate{"win rate",
                          a.winRate,
                          b.winRate,
                          b.winRate - a.winRate,
                          NewcombeDifference(a.wins, a.fights, b.wins, b.fights),
                          std::min(a.players, b.players),
                          false};
    // Here the group size is the number of players, one final level each, while the win rate above
    // counts fights. A summary without a spread still gets its difference, only the interval stays
    // open.
    PairedDifference level{"final level",
                           a.meanFinalLevel,
                           b.meanFinalLevel,
                           b.meanFinalLevel - a.meanFinalLevel,
                           WelchDifference({a.meanFinalLevel, a.sdFinalLevel, a.players},
                                           {b.meanFinalLevel, b.sdFinalLevel, b.players}),
                           std::min(a.players, b.players),
                           false};
    PairedDifference cash{"final cash",
                          a.meanFinalCash,
                          b.meanFinalCash,
                          b.meanFinalCash - a.meanFinalCash,
                          WelchDifference({a.meanFinalCash, a.sdFinalCash, a.players},
                                          {b.meanFinalCash, b.sdFinalCash, b.players}),
                          std::min(a.players, b.players),
                          false};
    return {rate, level, cash};
}

namespace {

// Reads one required value. A missing key and a value of the wrong type end alike, in an exception
// whose text is the bare key, which ReadRunStats puts into its message.
template <class T>
void Field(const ordered_json& j, const char* key, T& out) {
    if (!j.contains(key)) throw std::runtime_error(key);
    try {
        j.at(key).get_to(out);
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(key);
    }
}

void IntervalField(const ordered_json& j, const char* key, Interval& out) {
    std::vector<double> v;
    Field(j, key, v);
    // Checked before v[0] and v[1] are used; a list of another length counts as damaged.
    if (v.size() != 2) throw std::runtime_error(key);
    out = {v[0], v[1]};
}

}  // namespace

// The inverse of RunStatsJson. Failures inside come as exceptions and end in one place, with false
// and a message in error. s is cleared at the start and filled as the reading goes on, so after a
// failure it may be half filled and must not be used. On success error is left as it was.
bool ReadRunStats(const ordered_json& j, RunStats& s, std::string& error) {
    try {
        s = {};
        Field(j, "players", s.players);
        Field(j, "fights", s.fights);
        Field(j, "wins", s.wins);
        Field(j, "losses", s.losses);
        Field(j, "undecided", s.undecided);
        Field(j, "win_rate", s.winRate);
        IntervalField(j, "win_rate_interval", s.winRateInterval);
        Field(j, "first_fight_win_rate", s.firstFightWinRate);
        IntervalField(j, "first_fight_win_rate_interval", s.firstFightWinRateInterval);
        Field(j, "median_fight_seconds", s.medianSeconds);
        Field(j, "exchanges_per_fight", s.exchangesPerFight);
        Field(j, "mean_final_level", s.meanFinalLevel);
        Field(j, "max_final_level", s.maxFinalLevel);
        Field(j, "mean_final_cash", s.meanFinalCash);
        Field(j, "mean_final_poses", s.meanFinalPoses);
        // Older summaries kept no spread: their means compare without an interval.
        s.sdFinalLevel = s.sdFinalCash = std::nan("");
        // j is const, and operator[] on a const object needs the key to exist, so contains has to
        // come first. A null also leaves the spread at NaN; Field would reject it.
        if (j.contains("sd_final_level") && !j["sd_final_level"].is_null())
            Field(j, "sd_final_level", s.sdFinalLevel);
        if (j.contains("sd_final_cash") && !j["sd_final_cash"].is_null())
            Field(j, "sd_final_cash", s.sdFinalCash);
        Field(j, "warnings", s.warnings);
        Field(j, "errors", s.errors);
        std::vector<ordered_json> levels, hardest, over;
        Field(j, "levels", levels);
        for (const ordered_json& x : levels) {
            LevelStats l;
            Field(x, "level", l.level);
            Field(x, "players", l.players);
            Field(x, "fights", l.fights);
            Field(x, "wins", l.wins);
            Field(x, "losses", l.losses);
            Field(x, "win_rate", l.winRate);
            IntervalField(x, "win_rate_interval", l.winRateInterval);
            Field(x, "median_fight_seconds", l.medianSeconds);
            Field(x, "exchanges_per_fight", l.exchangesPerFight);
            Field(x, "ran_out_here", l.ranOut);
            Field(x.at("fights_to_reach"), "median", l.fightsToReachMedian);
            Field(x.at("fights_to_reach"), "p90", l.fightsToReachP90);
            Field(x.at("minutes_to_reach"), "median", l.minutesToReachMedian);
            Field(x.at("minutes_to_reach"), "p90", l.minutesToReachP90);
            Field(x, "share_past", l.sharePast);
            s.levels.push_back(l);
        }
        Field(j, "hardest_levels", hardest);
        for (const ordered_json& x : hardest) {
            // Takes the full entry from s.levels, which must therefore be read before. A level
            // that isn't found there is dropped without an error.
            int level = 0;
            Field(x, "level", level);
            for (const LevelStats& l : s.levels)
                if (l.level == level) s.hardest.push_back(l);
        }
        Field(j, "hit_matrix", s.strikes);
        Field(j, "damage_matrix", s.damage);
        Field(j, "over_fights", over);
        for (const ordered_json& x : over) {
            FightIndexStats f;
            Field(x, "fight", f.fight);
            Field(x, "players", f.players);
            Field(x, "win_rate", f.winRate);
            IntervalField(x, "win_rate_interval", f.winRateInterval);
            Field(x, "mean_cash", f.meanCash);
            Field(x, "median_cash", f.medianCash);
            Field(x, "p10_cash", f.p10Cash);
            Field(x, "p90_cash", f.p90Cash);
            Field(x.at("level"), "p10", f.p10Level);
            Field(x.at("level"), "median", f.medianLevel);
            Field(x.at("level"), "p90", f.p90Level);
            Field(x, "mean_poses", f.meanPoses);
            s.overFights.push_back(f);
        }
        // Kept since the table was added; an older summary's report goes without it.
        if (const auto t = j.find("share_past_level"); t != j.end() && !t->is_null()) {
            Field(*t, "after_fights", s.pastLevel.afterFights);
            Field(*t, "levels", s.pastLevel.levels);
            Field(*t, "share", s.pastLevel.share);
            // Requires one row per entry of after_fights and one cell per level, so that code
            // walking the table by those two lists stays within it: 3 fight counts and 4 levels
            // need 3 rows of 4. A table of another shape makes the whole summary fail.
            bool shaped = s.pastLevel.share.size() == s.pastLevel.afterFights.size();
            for (const auto& row : s.pastLevel.share)
                shaped = shaped && row.size() == s.pastLevel.levels.size();
            if (!shaped) throw std::runtime_error("share_past_level");
        }
        const ordered_json& e = j.at("economy");
        EconomyStats& m = s.economy;
        Field(e.at("cash_in_per_fight"), "win", m.winPerFight);
        Field(e.at("cash_in_per_fight"), "end_screen", m.endScreenPerFight);
        Field(e.at("cash_in_per_fight"), "x2", m.x2PerFight);
        Field(e, "cash_spent_per_fight", m.spentPerFight);
        std::vector<ordered_json> poses;
        Field(e, "poses", poses);
        // Stops at the shorter of the two lists: surplus entries in the JSON are ignored, and
        // poses it lacks keep the values from the reset of s.
        for (size_t k = 0; k < poses.size() && k < m.poses.size(); ++k) {
            Field(poses[k], "buyers", m.poses[k].buyers);
            Field(poses[k].at("bought_before_fight"), "median", m.poses[k].fightMedian);
            Field(poses[k].at("bought_before_fight"), "p90", m.poses[k].fightP90);
            Field(poses[k], "spent_per_player", m.poses[k].spentPerPlayer);
        }
        const ordered_json &perFight = e.at("ads_per_fight"), &perPlayer = e.at("ads_per_player"),
                           &streak = e.at("longest_loss_streak");
        Field(perFight, "interstitials", m.interstitialsPerFight);
        Field(perFight, "rewarded", m.rewardedPerFight);
        Field(perFight, "banners", m.bannersPerFight);
        Field(perFight, "seconds", m.adSecondsPerFight);
        Field(perPlayer, "interstitials", m.interstitialsPerPlayer);
        Field(perPlayer, "rewarded", m.rewardedPerPlayer);
        Field(perPlayer, "banners", m.bannersPerPlayer);
        Field(perPlayer, "minutes", m.adMinutesPerPlayer);
        Field(streak, "median", m.longestLossStreakMedian);
        Field(streak, "p90", m.longestLossStreakP90);
        Field(streak, "max", m.longestLossStreak);
        Field(streak, "share_five_or_more", m.shareWithFiveLossesInARow);
    } catch (const std::exception& e) {
        error = std::string("the statistics' field '") + e.what() + "' is missing or damaged";
        return false;
    }
    return true;
}
