// Whole sessions of the game scene played by the simulator's bot, read back from the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/fight_sim/sim_session.h"
#include "framework/singletons/reset_for_tests.h"

namespace {

struct Line {
    std::string kind, event, result;
    int change = 0;  // of a "cash" line
};

// A run with wins and an interstitial at a restart.
constexpr int kAdFights = 10;
constexpr uint64_t kAdSeed = 4;

class FightSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        folder =
            std::filesystem::temp_directory_path() /
            ("fight-session-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Vorn::ResetFrameworkForTests();
    }

    SessionSummary Run(int fights, uint64_t seed, std::vector<Line>& lines,
                       SimOptions options = {}) {
        options.fights = fights;
        options.seed = seed;
        options.dataDir = folder.string();
        std::stringstream trace;
        SessionSummary summary = RunSimSession(options, &trace);
        for (std::string text; std::getline(trace, text);) {
            const auto j = nlohmann::json::parse(text);
            lines.push_back(
                {j.at("kind"), j.value("event", ""), j.value("result", ""), j.value("change", 0)});
        }
        return summary;
    }

    std::filesystem::path folder;
};

double ContactShare(const SessionSummary& s) {
    const int flights = s.contactFlights + s.specialGoBacks;
    return flights > 0 ? static_cast<double>(s.contactFlights) / flights : 0;
}

// Position of the first line at or after `from` of that kind and event; -1 when none.
int Find(const std::vector<Line>& lines, size_t from, const std::string& kind,
         const std::string& event) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].kind == kind && lines[i].event == event) return static_cast<int>(i);
    return -1;
}

TEST_F(FightSessionTest, EveryFightEndsInAKnockOutAndTheTraceKeepsTheLevelFlow) {
    std::vector<Line> lines;
    const SessionSummary s = Run(40, 7, lines);
    ASSERT_EQ(s.fights.size(), 40u);
    EXPECT_EQ(s.Count(FightRecord::Result::undecided), 0) << "a fight still open after 300 s";
    EXPECT_GT(s.Count(FightRecord::Result::win), 0);
    EXPECT_GT(s.Count(FightRecord::Result::loss), 0);
    EXPECT_EQ(s.errors, 0);
    // The summary's peak memory is never below a resident size it reports.
    EXPECT_GE(s.peakMemoryKb, s.memoryAtEndKb);
    EXPECT_GE(s.peakMemoryKb, s.memoryAfterFirstTenthKb);
    // Most flights end in a contact between the fighters, not in the 3-second return.
    EXPECT_GT(ContactShare(s), 0.75);
    // A fight is a handful of exchanges, decided within a minute or two.
    EXPECT_GE(s.ExchangesPerFight(), 3);
    EXPECT_GT(s.MedianSeconds(), 5);
    EXPECT_LT(s.MedianSeconds(), 90);

    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == "broadcast" && lines[i].event == "LEVEL_WIN") {
            int completed = -1;
            for (size_t k = 0; k < i; ++k)
                if (lines[k].kind == "analytics" && lines[k].event == "level_completed")
                    completed = static_cast<int>(k);
            EXPECT_GE(completed, 0) << "level_completed before LEVEL_WIN at line " << i;
        }
        if (lines[i].kind == "broadcast" && lines[i].event == "LEVEL_FAILED") {
            int failed = -1;
            for (size_t k = 0; k < i; ++k)
                if (lines[k].kind == "analytics" && lines[k].event == "level_failed")
                    failed = static_cast<int>(k);
            EXPECT_GE(failed, 0) << "level_failed before LEVEL_FAILED at line " << i;
        }
        if (lines[i].kind == "broadcast" && lines[i].event == "RESTART_GAME") {
            const int start = Find(lines, i, "analytics", "level_start");
            const int next = Find(lines, i, "broadcast", "NEW_LEVEL_START");
            ASSERT_GE(start, 0);
            ASSERT_GE(next, 0);
            EXPECT_LT(start, next) << "RESTART_GAME, level_start, NEW_LEVEL_START at line " << i;
        }
    }
}

// Whatever the seed and whoever plays, every fight ends in a knock-out, mostly through contacts.
TEST_F(FightSessionTest, EveryBotAndSeedDecidesEveryFight) {
    struct Case {
        uint64_t seed;
        BotKind bot;
    };
    for (const Case c : {Case{2, BotKind::random}, Case{3, BotKind::idle}, Case{3, BotKind::aim}}) {
        std::filesystem::remove_all(folder);
        Vorn::ResetFrameworkForTests();
        std::vector<Line> lines;
        SimOptions options;
        options.bot = c.bot;
        const SessionSummary s = Run(25, c.seed, lines, options);
        ASSERT_EQ(s.fights.size(), 25u);
        EXPECT_EQ(s.Count(FightRecord::Result::undecided), 0) << "seed " << c.seed;
        EXPECT_GT(ContactShare(s), 0.75) << "seed " << c.seed;
        EXPECT_EQ(s.errors, 0);
    }
}

// A fighter whose return flight ended after its next launch comes to rest on its bed with the
// flying flag still set and its capsule on; its bed, resting from that launch, ignored the
// landing. The fighter must land again rather than lie there while the other flies in and
// back for ever (on a fresh save: the first seed's ninth fight did, and at a launch force of 13
// the second's 23rd, found by a lab run of 6000 players x 30 fights).
TEST_F(FightSessionTest, AFighterRestingOnItsBedStillFlaggedFlyingLandsAgain) {
    const struct {
        uint64_t seed;
        int fights;
        float force;
    } cases[] = {{1321686135660963972ULL, 9, 12}, {5764623480741580784ULL, 23, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        std::filesystem::remove_all(folder);
        Vorn::ResetFrameworkForTests();
        std::vector<Line> lines;
        SimOptions options;
        options.tuning.trampolineForce = c.force;
        const SessionSummary s = Run(c.fights, c.seed, lines, options);
        ASSERT_EQ(s.fights.size(), static_cast<size_t>(c.fights));
        EXPECT_EQ(s.Count(FightRecord::Result::undecided), 0);
    }
}

TEST_F(FightSessionTest, TheSameSeedGivesTheSameRunEventForEvent) {
    std::vector<Line> first, second;
    Run(3, 11, first);
    std::filesystem::remove_all(folder);
    Vorn::ResetFrameworkForTests();
    Run(3, 11, second);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].kind, second[i].kind) << i;
        EXPECT_EQ(first[i].event, second[i].event) << i;
    }
}

// The first analytics line after `from`, or none.
std::string NextAnalytics(const std::vector<Line>& lines, size_t from) {
    for (size_t i = from + 1; i < lines.size(); ++i)
        if (lines[i].kind == "analytics") return lines[i].event;
    return "";
}

// After each win, the bot watches the double-coins ad. Per win, from "level_completed" to the
// next restart: the win's credit N (in the frame of "level_completed"), the end screen's credit
// of N when it first runs (the first win of a launch only), and the ad's reward. A win the
// session ended on (no restart after it) is left out.
struct WinCredits {
    int fight = 0;  // N
    int total = 0;  // everything credited until the restart
    bool first = false;
    bool completed = false, skipped = false;
};

std::vector<WinCredits> Wins(const std::vector<Line>& lines) {
    std::vector<WinCredits> wins;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != "analytics" || lines[i].event != "level_completed") continue;
        WinCredits w;
        w.first = i == static_cast<size_t>(Find(lines, 0, "analytics", "level_completed"));
        bool seen = false, restarted = false;
        for (size_t k = i + 1; k < lines.size() && !restarted; ++k) {
            const Line& l = lines[k];
            restarted = l.kind == "broadcast" && l.event == "RESTART_GAME";
            if (l.kind == "cash") {
                if (!seen) w.fight = l.change;
                seen = true;
                w.total += l.change;
            }
            w.completed = w.completed || l.event == "rewarded_complete";
            w.skipped = w.skipped || l.event == "rewarded_skipped";
        }
        if (restarted) wins.push_back(w);
    }
    return wins;
}

TEST_F(FightSessionTest, ACompletedDoubleCoinsAdMakesAWinWorthThreeTimesItsCredit) {
    std::vector<Line> lines;
    SimOptions options;
    options.ads = Platform::HeadlessAdPolicy::Complete;
    options.x2 = true;
    Run(kAdFights, kAdSeed, lines, options);
    const std::vector<WinCredits> wins = Wins(lines);
    ASSERT_GE(wins.size(), 2u);
    for (size_t i = 0; i < wins.size(); ++i) {
        SCOPED_TRACE("win " + std::to_string(i));
        EXPECT_GT(wins[i].fight, 0);
        EXPECT_TRUE(wins[i].completed);
        EXPECT_EQ(wins[i].total, 3 * wins[i].fight + (wins[i].first ? wins[i].fight : 0));
    }

    // A restart that shows an interstitial (three finished fights, a ready ad, a passing draw).
    int shown = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].event != "interstitial_started") continue;
        ++shown;
        int restart = -1;
        for (size_t k = 0; k < i; ++k)
            if (lines[k].kind == "broadcast" && lines[k].event == "RESTART_GAME")
                restart = static_cast<int>(k);
        ASSERT_GE(restart, 0);
        const int show =
            Find(lines, static_cast<size_t>(restart), "broadcast", "INTERSTITIAL_AD_SHOW");
        const int start = Find(lines, static_cast<size_t>(restart), "analytics", "level_start");
        EXPECT_GT(show, restart);
        EXPECT_LT(show, static_cast<int>(i));
        EXPECT_GT(start, static_cast<int>(i)) << "interstitial_started before level_start";
    }
    EXPECT_GE(shown, 1);
    EXPECT_GE(Find(lines, 0, "analytics", "interstitial_complete"), 0);

    // The banner events around the end of a level and its restart.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != "broadcast") continue;
        if (lines[i].event == "LEVEL_WIN" || lines[i].event == "LEVEL_FAILED") {
            EXPECT_EQ(NextAnalytics(lines, i), "banner_complete") << "line " << i;
        }
        if (lines[i].event == "NEW_LEVEL_START") {
            EXPECT_EQ(NextAnalytics(lines, i), "banner_started") << "line " << i;
        }
    }
}

TEST_F(FightSessionTest, ASkippedDoubleCoinsAdCreditsNothingMore) {
    std::vector<Line> lines;
    SimOptions options;
    options.ads = Platform::HeadlessAdPolicy::Skip;
    options.x2 = true;
    Run(kAdFights, kAdSeed, lines, options);
    const std::vector<WinCredits> wins = Wins(lines);
    ASSERT_GE(wins.size(), 2u);
    for (size_t i = 0; i < wins.size(); ++i) {
        SCOPED_TRACE("win " + std::to_string(i));
        EXPECT_TRUE(wins[i].skipped);
        EXPECT_FALSE(wins[i].completed);
        EXPECT_EQ(wins[i].total, wins[i].fight + (wins[i].first ? wins[i].fight : 0));
    }
}

}  // namespace
