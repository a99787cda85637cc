// The lab's statistics drawn from hand-made player records.
#include "apps/fight_sim/lab_stats.h"

#include <gtest/gtest.h>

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

TEST(LabStats, MostLossesFirstTiesByTheLowerLevel) {
    std::vector<FightRecord> fights;
    for (int level : {1, 2, 2, 3, 3, 4, 5, 5, 6, 7, 7})
        fights.push_back(Fight(kLoss, level, 5));
    // A level with a win and no loss must not enter the ranking.
    fights.push_back(Fight(kWin, 8, 5));
    const RunStats s = ComputeRunStats({Player(0, fights, 8, 0)});
    std::vector<int> order;
    for (const LevelStats& l : s.hardest)
        order.push_back(l.level);
    // Levels 2, 3, 5 and 7 have two losses each; 1, 4 and 6 have one. The list holds five, so the
    // last place goes to level 1.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 5, 7, 1}));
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
