// The simulator on a data folder that holds trouble: what the launch reports is counted and
// traced, and no ad's settings hold the run for ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/fight_sim/scene_view.h"
#include "apps/fight_sim/sim_bot.h"
#include "apps/fight_sim/sim_session.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_mediation.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {

struct LogLine {
    double t = 0;
    std::string level, text;
};

class SimHostileDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        folder =
            fs::temp_directory_path() /
            ("sim-hostile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "analytics");
    }
    void TearDown() override {
        fs::remove_all(folder);
        Vorn::ResetFrameworkForTests();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // The session's warning and error lines, from its trace.
    SessionSummary Run(SimOptions options, std::vector<LogLine>& lines) {
        options.dataDir = folder.string();
        std::stringstream trace;
        SessionSummary summary = RunSimSession(options, &trace);
        for (std::string text; std::getline(trace, text);) {
            const auto j = nlohmann::json::parse(text);
            if (j.at("kind") == "log" && j.at("level") != "info")
                lines.push_back({j.at("t"), j.at("level"), j.at("text")});
        }
        return summary;
    }

    fs::path folder;
};

// Each of these is reported while the settings, the services and the queue load, before the
// scene exists: the lines lead the trace and count in the summary.
TEST_F(SimHostileDataTest, WhatTheLaunchReportsIsTracedAndCounted) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* reported;
    };
    const Case cases[] = {
        {"damaged save", "settings.json", "{oops", "settings.json.damaged-1"},
        {"bad services key", "services.json", R"({"ads": {"testAdSeconds": "long"}})",
         "\"ads.testAdSeconds\" must be"},
        {"damaged queue line", "analytics/events.jsonl", "not an event\n", "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Write(c.file, c.text);
        std::vector<LogLine> lines;
        SimOptions options;
        options.fights = 1;
        const SessionSummary s = Run(options, lines);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].level, "error");
        EXPECT_EQ(lines[0].t, 0);
        EXPECT_NE(lines[0].text.find(c.reported), std::string::npos) << lines[0].text;
        EXPECT_EQ(s.errors + s.warnings, static_cast<int>(lines.size()));
        EXPECT_GE(s.errors, 1);
        EXPECT_TRUE(s.saved);
    }
}

// A data folder that is a file: the fights are played, but nothing can be saved, which fails
// the run (the simulator's status) instead of passing for a saved one.
TEST_F(SimHostileDataTest, ADataFolderThatIsAFileFailsTheSave) {
    fs::remove_all(folder);
    std::ofstream(folder, std::ios::binary) << "not a folder";
    std::vector<LogLine> lines;
    SimOptions options;
    options.fights = 1;
    const SessionSummary s = Run(options, lines);
    EXPECT_EQ(s.fights.size(), 1u);
    EXPECT_FALSE(s.saved);
    EXPECT_GE(s.errors, 1);
    fs::remove(folder);
}

// Ads of 1e308 s used to keep a run with the double-coins ad going for ever, printing nothing.
TEST_F(SimHostileDataTest, AnEndlessAdSettingIsClampedAndTheRunEnds) {
    Write("services.json", R"({"ads": {"testAdSeconds": 1e308}})");
    std::vector<LogLine> lines;
    SimOptions options;
    options.fights = 4;
    options.x2 = true;
    options.ads = HeadlessAdPolicy::Complete;
    const SessionSummary s = Run(options, lines);
    EXPECT_EQ(s.fights.size(), 4u);
    EXPECT_GE(s.Count(FightRecord::Result::win), 1) << "a double-coins ad was watched";
    EXPECT_EQ(s.stuckAds, 0) << "two minutes' ads end by themselves";
    EXPECT_EQ(s.warnings, 1);
    EXPECT_EQ(s.errors, 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].text.find("\"ads.testAdSeconds\""), std::string::npos) << lines[0].text;
}

// An ad that never ends (here one left to a close button nobody presses) is reported and
// closed by the bot, and the run goes on.
TEST(SimBotAds, AnAdThatNeverEndsIsReportedAndClosed) {
    Log::SetConsole(false);
    LogCapture log;
    Engine engine(EngineConfig{.frameLength = kSimFrameLength});
    AdMediation& ads = engine.System<AdMediation>();
    ServiceSettings settings;
    settings.loaded = true;
    settings.adAppKey = "app";
    settings.rewardedUnitId = "rewarded";
    settings.bannerUnitId = settings.interstitialUnitId = settings.rewardedInterstitialUnitId =
        "unit";
    settings.testAdSeconds = 5;
    ads.Configure(settings);
    ads.SetPresentation(AdPresentation::Overlay);
    ASSERT_TRUE(ads.Initialize());
    engine.RunUntil([&] { return ads.IsRewardedAdReady(); });
    ads.ShowRewardedAd();
    ASSERT_TRUE(ads.IsShowingAd());

    SceneView view;
    SimBot bot(view, engine.System<InputSystem>().Script(), SimOptions{}, ads);
    int frames = 0;
    const int bound = static_cast<int>(SimBot::kLongestAdSeconds / kSimFrameLength) + 60;
    for (; ads.IsShowingAd() && frames < bound; ++frames) {
        bot.BeforeFrame();
        engine.RunFrame();
    }
    EXPECT_FALSE(ads.IsShowingAd());
    EXPECT_EQ(bot.StuckAds(), 1);
    // Closed 10 s after its 5 s were up.
    EXPECT_NEAR(frames * kSimFrameLength, 15, 0.1);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "fight-sim: the ad showing has not ended after 15 s; the bot closes it"});
    Log::SetConsole(true);
}

}  // namespace
