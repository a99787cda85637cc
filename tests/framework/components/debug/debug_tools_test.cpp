// The log helpers, the messenger crack test and the interface search test.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "framework/components/debug/crack_messenger.h"
#include "framework/components/debug/debug_log.h"
#include "framework/components/debug/fps_debug_log.h"
#include "framework/components/debug/interface_field_test.h"
#include "framework/components/simple_zone_observer.h"
#include "framework/core/text_form.h"
#include "framework/messenger/messenger.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace {

using namespace Platform;
using namespace std::chrono_literals;
using Vorn::DebugTool::DebugLog;
using Strings = std::vector<std::string>;

class DebugToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        // The errors these tests provoke on purpose are read through LogCapture and need not reach
        // the console.
        Log::SetConsole(false);
    }
    void TearDown() override { Vorn::ResetFrameworkForTests(); }

    Engine engine{EngineConfig{.frameLength = 0.02f}};
};

// Needs no engine or fixture, because the function works on the duration alone.
TEST(DebugLogTime, TheTimeOfDayHasSevenFractionDigitsOnlyWhenThereIsAFraction) {
    const struct {
        // The fraction counts steps of 100 ns. 500 ms are 5000000 steps, which fill the seven
        // digits; 50 ns are less than one step and leave no fraction. A full day wraps round, so
        // 24 h and 1 s read as 00:00:01.
        std::chrono::nanoseconds sinceMidnight;
        const char* text;
    } cases[] = {
        {14h + 3min + 27s + 500ms, "14:03:27.5000000"},
        {14h + 3min + 27s, "14:03:27"},
        {0s, "00:00:00"},
        {23h + 59min + 59s + 999'999'900ns, "23:59:59.9999999"},
        {9s + 50ns, "00:00:09"},  // below a tenth of a microsecond
        {24h + 1s, "00:00:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DebugLog::TimeOfDayText(c.sinceMidnight), c.text);
}

TEST_F(DebugToolsTest, DebugLogWritesAtItsLevelAndAppendsTheTimeOfDay) {
    const struct {
        DebugLog::DebugLogType type;
        LogLevel level;
    } cases[] = {{DebugLog::DebugLogType::debug, LogLevel::Info},
                 {DebugLog::DebugLogType::warning, LogLevel::Warning},
                 {DebugLog::DebugLogType::error, LogLevel::Error}};
    for (const auto& c : cases) {
        auto& d = engine.CreateObject("Log").AddComponentWith<DebugLog>(
            [&](DebugLog& made) { made.logType = c.type; });
        // A new capture for each type, so the two lines counted below come from this component
        // alone.
        LogCapture log;
        d.LogMessage("boot");
        d.LogCurrentTimeMessage("boot");
        const Strings lines = log.Messages(c.level);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "boot");
        // The time comes from the running clock, so just its form can be checked. The fraction is
        // optional because the clock may hit a whole second.
        EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(boot \d\d:\d\d:\d\d(\.\d{7})?)")))
            << lines[1];
    }
}

TEST_F(DebugToolsTest, FpsDebugLogWritesTheFourCountersEveryFrame) {
    engine.CreateObject("Timing").AddComponent<Vorn::FPSDebugLog>();
    engine.RunFrame();
    // Capturing starts after the first frame, so the four lines belong to the second. The rendered
    // count is one behind the frame count, as the second frame is still under way when they are
    // written.
    LogCapture log;
    engine.RunFrame();
    // The smoothed delta is whatever the clock's smoothing makes of two frames of 0.02 s.
    const std::string smooth = Vorn::TextForm(engine.GetTime().SmoothDeltaTime());
    EXPECT_EQ(smooth.substr(0, 4), "0.02");
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (Strings{"Time.RenderedFrameCount 1", "Time.FrameCount 2", "Time.DeltaTime 0.02",
                       "Time.SmoothDeltaTime " + smooth}));
}

// Counts the broadcasts that reach it.
struct After : Component {
    int calls = 0;
    void Heard() { ++calls; }
};

TEST_F(DebugToolsTest, TheCrackIsReportedAndTheBroadcastReachesTheOtherListeners) {
    auto& crack = engine.CreateObject("Crack").AddComponent<Vorn::CrackMessenger>();
    auto& after = engine.CreateObject("After").AddComponent<After>();
    // Added after the crack component has registered its own listener, so this one is called
    // second and shows whether the failure before it stops the broadcast.
    Vorn::Messenger<>::AddListener("CRACK_MESSENGER", &after, &After::Heard);

    LogCapture log;
    // The failing listener's error is caught and logged inside the broadcast and does not reach
    // the sender. The report names both the fault and the object with its component type.
    EXPECT_NO_THROW(Vorn::Messenger<>::Broadcast("CRACK_MESSENGER"));
    EXPECT_EQ(after.calls, 1);
    const Strings errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Object reference not set to an instance of an object."),
              std::string::npos);
    EXPECT_NE(errors[0].find("Crack (Vorn::CrackMessenger)"), std::string::npos) << errors[0];

    // With both fields set the placement is logged, then the cast fails; the target still goes.
    SceneObject& target = engine.CreateObject("Target");
    target.GetTransform().SetPosition({1, 2.5f, 3});
    crack.nullField = &target;
    // A component is no float, so the cast of this field has to fail. By then the placement has
    // been logged.
    crack._float = &crack;
    log.Clear();
    Vorn::Messenger<>::Broadcast("CRACK_MESSENGER");
    EXPECT_EQ(after.calls, 2);
    EXPECT_EQ(log.Messages(LogLevel::Info), (Strings{"(1, 2.5, 3)"}));
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("Unable to cast"), std::string::npos);
    // Taken while the target is alive; the handle can be asked about it later without touching a
    // destroyed object.
    const Handle<SceneObject> targetHandle(target);
    // The target is destroyed at the end of the frame, even though the listener that asked for it
    // failed afterwards.
    engine.RunFrame();
    EXPECT_FALSE(targetHandle.IsAlive());

    engine.DestroyImmediate(crack.GetObject());  // removes its listener
    log.Clear();
    // The other listener is still registered, so the broadcast is heard and its count goes to 3,
    // now without an error.
    Vorn::Messenger<>::Broadcast("CRACK_MESSENGER");
    EXPECT_EQ(after.calls, 3);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(DebugToolsTest, TheInterfaceFieldIsFoundBelowTheObjectOrTheSearchSaysSo) {
    SceneObject& zoneRoot = engine.CreateObject("ZoneRoot");
    // Sits on a child of the object given to the search, so a look at that object alone would not
    // find it.
    auto& observer =
        engine.CreateObject("Zone", &zoneRoot).AddComponent<Vorn::SimpleZoneObserver>();
    auto& found = engine.CreateObject("Finder").AddComponentWith<Vorn::InterfaceFieldTest>(
        [&](Vorn::InterfaceFieldTest& t) { t.i_ZoneObserver = &zoneRoot; });
    // Holds before the first frame: the search is done while the component is created.
    EXPECT_EQ(found.ZoneObserver(), &observer);
    engine.RunFrame();  // its first run registers an empty callback, which adds nothing

    // Starts after the successful finder was made, so the log holds the two failures below and
    // nothing else.
    LogCapture log;
    SceneObject& empty = engine.CreateObject("Empty");
    engine.CreateObject("Missing").AddComponentWith<Vorn::InterfaceFieldTest>(
        [&](Vorn::InterfaceFieldTest& t) { t.i_ZoneObserver = &empty; });
    // The field stays null, and the error then says "null" in place of an object's name.
    engine.CreateObject("Unset").AddComponent<Vorn::InterfaceFieldTest>();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Strings{"Can't find component IZoneObserver in Empty",
                       "Can't find component IZoneObserver in null"}));
    // The first run of the two components that found no observer; it must get through without one.
    engine.RunFrame();
}

}  // namespace
