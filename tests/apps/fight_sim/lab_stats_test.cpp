// The lab's statistics drawn from hand-made player records.
#include "apps/fight_sim/lab_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Builds player records by hand, runs them through ComputeRunStats and compares the counts,
// medians, means, ranking and hit matrices with figures that can be checked on paper. Fight makes
// one fight's record and Player wraps a list of them into a session, so no game is played here.
// The level and cash passed to Player belong to the session as a whole and are set apart from
// those of its fights.
FightRecord Fight(FightRecord::Result result, int level, double seconds, int cash = 0,
                  int poses = 1, int exchanges = 4) {
    FightRecord f;
    f.result = result;
    f.level = level;
    f.seconds = seconds;
    f.cash = cash;
    f.poses = poses;
    f.exchanges = exchanges;
    return f;
}

constexpr auto kWin = FightRecord::Result::win;
constexpr auto kLoss = FightRecord::Result::loss;
constexpr auto kOpen = FightRecord::Result::undecided;

PlayerRecord Player(int index, std::vector<FightRecord> fights, int level, int cash) {
    PlayerRecord p;
    p.index = index;
    p.session.fights = std::move(fights);
    p.session.level = level;
    p.session.cash = cash;
    return p;
}

TEST(LabStats, LevelsCountPlayersOnceAndMediansLeaveUndecidedFightsOut) {
    const std::vector<PlayerRecord> players = {
        // Loses level 1 twice, then wins it.
        Player(0, {Fight(kLoss, 1, 10, 0, 1), Fight(kLoss, 1, 20, 0, 1), Fight(kWin, 1, 30, 90, 2)},
               2, 90),
        // Wins level 1 at once, then an undecided fight on level 2.
        Player(1, {Fight(kWin, 1, 40, 100, 1), Fight(kOpen, 2, 300, 100, 2)}, 2, 100),
    };
    const RunStats s = ComputeRunStats(players);
    EXPECT_EQ(s.players, 2);
    EXPECT_EQ(s.fights, 5);
    EXPECT_EQ(s.wins, 2);
    EXPECT_EQ(s.losses, 2);
    EXPECT_EQ(s.undecided, 1);
    // Player 0 lost the first fight and player 1 won it: 1 of 2.
    EXPECT_DOUBLE_EQ(s.firstFightWinRate, 0.5);
    EXPECT_DOUBLE_EQ(s.medianSeconds, 25);  // 10, 20, 30, 40: the 300 s fight is a fault
    ASSERT_EQ(s.levels.size(), 2u);
    EXPECT_EQ(s.levels[0].players, 2);  // four fights, two players
    EXPECT_EQ(s.levels[0].fights, 4);
    EXPECT_DOUBLE_EQ(s.levels[0].winRate, 0.5);
    EXPECT_DOUBLE_EQ(s.levels[0].medianSeconds, 25);
    EXPECT_EQ(s.levels[1].players, 1);
    // Level 2 holds only the undecided fight, so no length is left to take a median of and the
    // result is 0, not 300.
    EXPECT_DOUBLE_EQ(s.levels[1].medianSeconds, 0);
    // Over the fights: the n-th fight of every player that played n fights.
    ASSERT_EQ(s.overFights.size(), 3u);
    EXPECT_EQ(s.overFights[0].players, 2);
    // First fights ended with 0 and 100 cash; the second ones below used 1 and 2 poses.
    EXPECT_DOUBLE_EQ(s.overFights[0].meanCash, 50);
    EXPECT_DOUBLE_EQ(s.overFights[1].meanPoses, 1.5);
    EXPECT_EQ(s.overFights[2].players, 1);
    // Taken from the sessions' cash: (90 + 100) / 2.
    EXPECT_DOUBLE_EQ(s.meanFinalCash, 95);
}

TEST(LabStats, HighestLossRatesAmongLevelsWithFightsEnoughTiesByTheLowerLevel) {
    std::vector<FightRecord> fights;
    // level, fights, losses: 25 %, 50 %, 60 %, 100 % of too few fights, 50 %.
    for (const auto& [level, count, losses] : std::vector<std::tuple<int, int, int>>{
             {1, 40, 10}, {2, 30, 15}, {3, 100, 60}, {4, 5, 5}, {5, 30, 15}})
        for (int i = 0; i < count; ++i)
            fights.push_back(Fight(i < losses ? kLoss : kWin, level, 5));
    const RunStats s = ComputeRunStats({Player(0, fights, 6, 0)});
    std::vector<int> order;
    for (const LevelStats& l : s.hardest)
        order.push_back(l.level);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 5, 1}));
}

// The Wilson interval: sound at 0 and at n, never outside [0, 1], [0, 1] without fights.
TEST(LabStats, WilsonIntervalsOfSharesTable) {
    struct Case {
        long k, n;
        double low, high;
    };
    for (const Case c : {Case{0, 0, 0, 1}, Case{0, 10, 0, 0.2775}, Case{5, 10, 0.2366, 0.7634},
                         Case{10, 10, 0.7225, 1}, Case{65, 1000, 0.0513, 0.0821}}) {
        SCOPED_TRACE(std::to_string(c.k) + " of " + std::to_string(c.n));
        const Interval i = Wilson(c.k, c.n);
        EXPECT_NEAR(i.low, c.low, 5e-4);
        EXPECT_NEAR(i.high, c.high, 5e-4);
    }
}

// Progression and the economy, from two players: fights and minutes to reach each level, who
// ran out of fights where, the cash's sources and sinks, ads and loss streaks.
TEST(LabStats, ProgressionEconomyAndStreaksFromTheRecords) {
    auto fight = [](FightRecord::Result r, int level, int win, int spent, double ads) {
        FightRecord f = Fight(r, level, 60);
        f.cashWin = win;
        f.cashSpent = spent;
        f.adSeconds = ads;
        f.interstitials = ads > 0;
        if (spent) f.bought.push_back({2, spent});
        return f;
    };
    const std::vector<PlayerRecord> players = {
        // Five losses in a row on level 1, then a win: ends on level 2.
        Player(0,
               {fight(kLoss, 1, 0, 0, 0), fight(kLoss, 1, 0, 0, 30), fight(kLoss, 1, 0, 0, 0),
                fight(kLoss, 1, 0, 0, 0), fight(kLoss, 1, 0, 0, 0), fight(kWin, 1, 100, 0, 0)},
               2, 100),
        // Wins level 1, buys pose 2 before its third fight, ends on level 3.
        Player(1,
               {fight(kWin, 1, 100, 0, 0), fight(kWin, 2, 90, 0, 0), fight(kLoss, 3, 0, 300, 0),
                fight(kLoss, 3, 0, 0, 0), fight(kLoss, 3, 0, 0, 0), fight(kLoss, 3, 0, 0, 0)},
               3, 0),
    };
    const RunStats s = ComputeRunStats(players);
    ASSERT_EQ(s.levels.size(), 3u);
    const LevelStats &one = s.levels[0], &two = s.levels[1], &three = s.levels[2];
    EXPECT_EQ(one.ranOut, 1);  // player 0's fights ran out on level 1 ...
    EXPECT_EQ(two.ranOut, 0);
    EXPECT_EQ(three.ranOut, 1);                       // ... player 1's on level 3
    EXPECT_DOUBLE_EQ(two.fightsToReachMedian, 1);     // player 1 reached it after one fight
    EXPECT_DOUBLE_EQ(three.minutesToReachMedian, 2);  // two fights of 60 s
    EXPECT_DOUBLE_EQ(one.sharePast, 1);               // both end above level 1
    EXPECT_DOUBLE_EQ(two.sharePast, 0.5);
    const EconomyStats& e = s.economy;
    EXPECT_DOUBLE_EQ(e.winPerFight, 290.0 / 12);
    EXPECT_DOUBLE_EQ(e.spentPerFight, 300.0 / 12);
    EXPECT_EQ(e.poses[2].buyers, 1);
    EXPECT_DOUBLE_EQ(e.poses[2].fightMedian, 3);
    EXPECT_DOUBLE_EQ(e.poses[2].spentPerPlayer, 150);
    EXPECT_DOUBLE_EQ(e.interstitialsPerPlayer, 0.5);
    EXPECT_DOUBLE_EQ(e.adMinutesPerPlayer, 0.25);
    EXPECT_EQ(e.longestLossStreak, 5);
    EXPECT_DOUBLE_EQ(e.shareWithFiveLossesInARow, 0.5);
    // Cash after each fight: the spread of the players.
    EXPECT_DOUBLE_EQ(s.overFights[0].p90Cash, 0);
}

// A variant against the baseline over the same players: each player's own difference.
TEST(LabStats, PairedDifferencesMatchPlayersByIndex) {
    std::vector<PlayerRecord> base, same, better;
    for (int i = 0; i < 20; ++i) {
        const bool luck = i % 2 == 0;  // half the players win both fights whatever the tuning
        base.push_back(Player(i, {Fight(luck ? kWin : kLoss, 1, 5), Fight(kLoss, 1, 5)}, 1, 0));
        better.push_back(Player(i, {Fight(luck ? kWin : kLoss, 1, 5), Fight(kWin, 1, 5)}, 2, 0));
    }
    same = base;
    const PairedDifference none = PairedDifferences(base, same)[0];
    EXPECT_EQ(none.figure, "win rate");
    EXPECT_EQ(none.players, 20);
    EXPECT_DOUBLE_EQ(none.difference, 0);
    EXPECT_DOUBLE_EQ(none.interval.low, 0);
    EXPECT_DOUBLE_EQ(none.interval.high, 0);
    // Every player wins one fight more in two: +50 points, the same for all, so no spread.
    const std::vector<PairedDifference> d = PairedDifferences(base, better);
    EXPECT_DOUBLE_EQ(d[0].difference, 0.5);
    EXPECT_DOUBLE_EQ(d[0].interval.low, 0.5);
    EXPECT_DOUBLE_EQ(d[1].difference, 1);  // final level
}

// Two runs known only by their summaries: the means' difference has Welch's interval, from the
// spread each summary keeps; a summary written before it kept one compares without.
TEST(LabStats, IndependentMeansDifferByWelchsIntervalOrAnUnknownOne) {
    // Student's t, 97.5 %, against the tables.
    for (const auto& [df, t] : std::vector<std::pair<double, double>>{{1, 12.7062},
                                                                      {2, 4.3027},
                                                                      {3, 3.1824},
                                                                      {5, 2.5706},
                                                                      {10, 2.2281},
                                                                      {30, 2.0423},
                                                                      {1e9, 1.9600}})
        EXPECT_NEAR(StudentT975(df), t, 0.004 * t) << "df " << df;
    // Means 10 and 11, spreads 2 and 3, of 50 and 40: 65.1 degrees of freedom.
    const Interval w = WelchDifference({10, 2, 50}, {11, 3, 40});
    EXPECT_NEAR(w.low, -0.1029, 1e-3);
    EXPECT_NEAR(w.high, 2.1029, 1e-3);
    EXPECT_TRUE(std::isnan(WelchDifference({10, 2, 1}, {11, 3, 40}).low));

    // From the records: each run's spread, kept through its JSON.
    std::vector<PlayerRecord> a, b;
    for (int i = 0; i < 20; ++i) {
        a.push_back(Player(i, {Fight(kWin, 1, 5)}, 2 + i % 3, 10 * i));
        b.push_back(Player(i, {Fight(kLoss, 1, 5)}, 4 + i % 5, 10 * i));
    }
    RunStats sa, sb, old;
    std::string error;
    ASSERT_TRUE(ReadRunStats(RunStatsJson(ComputeRunStats(a)), sa, error)) << error;
    ASSERT_TRUE(ReadRunStats(RunStatsJson(ComputeRunStats(b)), sb, error)) << error;
    EXPECT_NEAR(sa.sdFinalLevel, 0.8256, 1e-4);  // levels 2, 3, 4, 2, ... of 20 players
    const std::vector<PairedDifference> d = RunDifferences(sa, {}, sb, {});
    EXPECT_FALSE(d[1].paired);
    EXPECT_NEAR(d[1].difference, sb.meanFinalLevel - sa.meanFinalLevel, 1e-12);
    const Interval level = WelchDifference({sa.meanFinalLevel, sa.sdFinalLevel, 20},
                                           {sb.meanFinalLevel, sb.sdFinalLevel, 20});
    EXPECT_DOUBLE_EQ(d[1].interval.low, level.low);
    EXPECT_LT(d[1].interval.low, d[1].difference);
    // The same cash in both: no difference, an interval about 0.
    EXPECT_NEAR(d[2].difference, 0, 1e-9);
    EXPECT_LT(d[2].interval.low, 0);
    EXPECT_GT(d[2].interval.high, 0);

    nlohmann::ordered_json before = RunStatsJson(ComputeRunStats(b));
    before.erase("sd_final_level");
    before.erase("sd_final_cash");
    ASSERT_TRUE(ReadRunStats(before, old, error)) << error;
    for (const PairedDifference& x :
         {RunDifferences(sa, {}, old, {})[1], RunDifferences(old, {}, sa, {})[2]}) {
        EXPECT_TRUE(std::isnan(x.interval.low)) << x.figure;
        EXPECT_TRUE(PairedDifferenceJson(x)["interval"].is_null()) << x.figure;
    }
    // The win rate's interval needs no spread.
    EXPECT_FALSE(std::isnan(RunDifferences(sa, {}, old, {})[0].interval.low));
}

// Players past level N after F fights: a player's level after a fight is its next fight's, and
// after its last (or once its run ended early) the level it stopped on.
TEST(LabStats, ShareOfPlayersPastEachLevelAfterSoManyFights) {
    using Steps = std::vector<int>;
    EXPECT_EQ(TableSteps(0), Steps{});
    EXPECT_EQ(TableSteps(1), Steps{1});
    EXPECT_EQ(TableSteps(7), (Steps{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(TableSteps(30), (Steps{1, 2, 3, 4, 5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(TableSteps(120),
              (Steps{1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 120}));
    const RunStats s = ComputeRunStats({
        Player(0, {Fight(kWin, 1, 5), Fight(kWin, 2, 5), Fight(kLoss, 3, 5)}, 3, 0),
        Player(1, {Fight(kLoss, 1, 5), Fight(kWin, 1, 5), Fight(kLoss, 2, 5)}, 2, 0),
        Player(2, {Fight(kWin, 1, 5)}, 2, 0),  // its run ended after one fight
        Player(3, {Fight(kLoss, 1, 5), Fight(kLoss, 1, 5), Fight(kLoss, 1, 5)}, 1, 0),
    });
    const PastLevelTable& t = s.pastLevel;
    EXPECT_EQ(t.afterFights, (Steps{1, 2, 3}));
    EXPECT_EQ(t.levels, (Steps{1, 2}));  // nobody is past level 3
    const std::vector<std::vector<double>> share = {{0.5, 0}, {0.75, 0.25}, {0.75, 0.25}};
    EXPECT_EQ(t.share, share);
    // The last row is the levels' own share past them.
    EXPECT_DOUBLE_EQ(s.levels[0].sharePast, 0.75);

    RunStats back;
    std::string error;
    nlohmann::ordered_json j = RunStatsJson(s);
    ASSERT_TRUE(ReadRunStats(j, back, error)) << error;
    EXPECT_EQ(back.pastLevel.share, share);
    j["share_past_level"]["share"][1].erase(0);
    EXPECT_FALSE(ReadRunStats(j, back, error));
    EXPECT_NE(error.find("share_past_level"), std::string::npos) << error;
}

TEST(LabStats, HitMatricesAddUpOverPlayers) {
    // The copy is made before any strike is entered, so each player's matrix is filled separately.
    PlayerRecord a = Player(0, {Fight(kWin, 1, 5)}, 2, 0), b = a;
    a.session.strikes["player"]["3RDA"]["1HEAD"] = 2;
    b.session.strikes["player"]["3RDA"]["1HEAD"] = 3;
    b.session.strikes["opponent"]["3LDDL"]["Player"] = 1;
    const RunStats s = ComputeRunStats({a, b});
    EXPECT_EQ(s.strikes.at("player").at("3RDA").at("1HEAD"), 5);
    EXPECT_EQ(s.strikes.at("opponent").at("3LDDL").at("Player"), 1);
}

}  // namespace
