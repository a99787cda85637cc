/*
 * Checks calls scheduled by name on a component: when they fire, how they follow the time scale,
 * and how they are cancelled. Caller binds a name to its method and records the frame number of
 * each call, and the tests schedule by that name, run frames and compare the recorded numbers.
 * Binding comes first, since scheduling a name that was not bound logs an error and leaves nothing
 * pending.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

struct Caller : Component {
    std::vector<int64_t> pings;
    // Binding in the constructor makes the name available before any Invoke, and derived types
    // inherit it.
    Caller() { BindOperation("Ping", &Caller::Ping); }
    void Ping() { pings.push_back(GetTime().FrameCount()); }
};

struct ScheduleCase {
    float scale;
    std::vector<int64_t> onceFrames;
    // At 0.02 s a frame, 0.5 s takes 25 frames at full speed and 50 at half speed; at scale 0 the
    // call never comes due.
    std::vector<int64_t> repeatFrames;  // within 100 frames
};

class ScheduledCallTest : public ::testing::TestWithParam<ScheduleCase> {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};
};

TEST_P(ScheduledCallTest, OnceAndRepeatingFollowScaledTime) {
    auto& once = engine.CreateObject("once").AddComponent<Caller>();
    auto& rep = engine.CreateObject("rep").AddComponent<Caller>();
    engine.GetTime().SetTimeScale(GetParam().scale);
    once.Invoke("Ping", 0.5);
    rep.InvokeRepeating("Ping", 0.5, 0.5);
    EXPECT_TRUE(once.IsInvoking("Ping"));
    engine.RunFrames(100);
    EXPECT_EQ(once.pings, GetParam().onceFrames);
    EXPECT_EQ(rep.pings, GetParam().repeatFrames);
    // A single call stops being pending once it has fired, so it is still pending just where no
    // frame is expected, at scale 0.
    EXPECT_EQ(once.IsInvoking("Ping"), GetParam().onceFrames.empty());
}

INSTANTIATE_TEST_SUITE_P(Scales, ScheduledCallTest,
                         ::testing::Values(ScheduleCase{1.0f, {25}, {25, 50, 75, 100}},
                                           ScheduleCase{0.5f, {50}, {50, 100}},
                                           ScheduleCase{0.0f, {}, {}}),
                         [](const auto& tested) {
                             // Test names must be unique and free of dots, so the scale is written
                             // as a whole percentage: 0.5 becomes Scale50.
                             return "Scale" + std::to_string(int(tested.param.scale * 100));
                         });

// Schedules its call with no delay from inside a frame hook.
struct HookCaller : Caller {
    bool fromStart = false, repeating = false;

protected:
    void Start() override {
        if (fromStart) Schedule();
    }
    void Update() override {
        // The frame test makes this schedule once; without it each Update would add another call.
        if (!fromStart && GetTime().FrameCount() == 2) Schedule();
    }

private:
    void Schedule() {
        if (repeating)
            InvokeRepeating("Ping", 0, 0);
        else
            Invoke("Ping", 0);
    }
};

TEST(ScheduledCallFrameTest, ANoDelayCallFromAHookRunsInTheNextFrame) {
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    auto add = [&](bool fromStart, bool repeating) -> HookCaller& {
        return engine.CreateObject("c").AddComponentWith<HookCaller>([&](HookCaller& c) {
            c.fromStart = fromStart;
            c.repeating = repeating;
        });
    };
    HookCaller& startOnce = add(true, false);
    HookCaller& startRepeat = add(true, true);
    HookCaller& updateOnce = add(false, false);
    HookCaller& updateRepeat = add(false, true);
    engine.RunFrames(4);
    // Start runs in frame 1, so its call comes in frame 2; the one made by Update in frame 2 comes
    // in frame 3. A repeat interval of 0 means once a frame, not an endless loop within one.
    EXPECT_EQ(startOnce.pings, (std::vector<int64_t>{2}));
    EXPECT_EQ(startRepeat.pings, (std::vector<int64_t>{2, 3, 4}));
    EXPECT_EQ(updateOnce.pings, (std::vector<int64_t>{3}));
    EXPECT_EQ(updateRepeat.pings, (std::vector<int64_t>{3, 4}));
}

TEST(ScheduledCallCancelTest, CancelOneOrAllAndUnknownNames) {
    Engine engine;
    auto& c = engine.CreateObject("c").AddComponent<Caller>();
    c.InvokeRepeating("Ping", 0.1, 0.1);
    c.Invoke("Ping", 0.05);
    EXPECT_TRUE(c.IsInvoking());
    // Cancelling by name drops both the repeating and the single call pending under it.
    c.CancelInvoke("Ping");
    EXPECT_FALSE(c.IsInvoking("Ping"));
    c.Invoke("Ping", 0.05);
    c.CancelInvoke();
    engine.RunFor(1);
    EXPECT_TRUE(c.pings.empty());

    LogCapture log;
    c.Invoke("Nope", 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nope'"));
    EXPECT_FALSE(c.IsInvoking());
}

TEST(ScheduledCallCancelTest, EndsWithItsComponent) {
    Engine engine;
    auto& c = engine.CreateObject("c").AddComponent<Caller>();
    c.InvokeRepeating("Ping", 0, 0.1);
    // Removes the component alone while its object lives on, so the repeating call must end with
    // the component.
    engine.DestroyImmediate(c);
    engine.RunFor(1);  // the sanitizer build catches a call on the dead component
    SUCCEED();
}

}  // namespace
