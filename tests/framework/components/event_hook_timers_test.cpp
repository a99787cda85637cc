// The timer hooks: scaled, real and random time.
#include <gtest/gtest.h>

#include <vector>

#include "framework/components/event_hook_on_random_time.h"
#include "framework/components/event_hook_on_real_time.h"
#include "framework/components/event_hook_on_time.h"
#include "hook_fixture.h"

namespace HookTesting {
namespace {

using Vorn::EventHookOnRandomTime;
using Vorn::EventHookOnTime;

// With no delay set the firing is not made during creation but waits for the next frame, and with
// no repeat rate it stays the only one in 30 frames.
TEST_F(HookTest, TheTimeHookWithItsDefaultsFiresOnceRightAfterActivation) {
    Hook<EventHookOnTime>();
    engine.RunFrames(30);
    EXPECT_EQ(Tenths(counter.times), (std::vector<long>{1}));  // the first frame after creation
}

TEST_F(HookTest, TheTimeHookRepeatsAfterItsDelayUntilDeactivated) {
    auto& h = Hook<EventHookOnTime>([](auto& made) {
        made.delayBeforeStart = 2;
        made.repeatRate = 0.5f;
    });
    // 31 frames of 0.1 s reach 3.1 s: the delay ends at 2.0, and the rate adds firings at 2.5 and
    // 3.0.
    engine.RunFrames(31);
    EXPECT_EQ(Tenths(counter.times), (std::vector<long>{20, 25, 30}));
    // Going inactive cancels the schedule. Another 20 frames would otherwise bring firings at 3.5,
    // 4.0, 4.5 and 5.0 s.
    h.GetObject().SetActive(false);
    engine.RunFrames(20);
    EXPECT_EQ(counter.Count(), 3);
}

TEST_F(HookTest, AManualTimeHookStartsOnlyWhenAskedAndEachStartAddsASchedule) {
    auto& h = Hook<EventHookOnTime>([](auto& made) {
        made.activationType = EventHookOnTime::ActivationType::manual;
        made.delayBeforeStart = 0.5f;
    });
    engine.RunFrames(10);
    EXPECT_EQ(counter.Count(), 0);
    // Called at 1.0 s with a delay of 0.5 s, so the firing comes at 1.5 s. The second call does
    // not replace the first schedule, hence two firings in that frame.
    h.ActivateTimer();
    h.ActivateTimer();
    engine.RunFrames(10);
    EXPECT_EQ(Tenths(counter.times), (std::vector<long>{15, 15}));
}

// At time scale 0 the game-time timers stand still; the real-time one keeps its schedule.
TEST_F(HookTest, AtTimeScaleZeroOnlyTheRealTimeHookKeepsFiring) {
    Hook<EventHookOnTime>([](auto& h) {
        h.delayBeforeStart = 1;
        h.repeatRate = 0.5f;
    });
    Hook<EventHookOnRandomTime>([](auto& h) {
        h.minDelay = 0.2f;
        h.maxDelay = 0.3f;
    });
    // The real-time hook gets a counter of its own, so the fixture's counter shows the two
    // game-time hooks alone.
    Counter& real = engine.CreateObject("Real").AddComponent<Counter>();
    engine.CreateObject("RealHook").AddComponentWith<Vorn::EventHookOnRealTime>([&](auto& h) {
        h.delayBeforeStart = 1;
        h.repeatRate = 0.5f;
        h.AddListener(real, &Counter::Fired);
    });
    // Stopped before the first frame, so game time stays at 0 from the start.
    engine.GetTime().SetTimeScale(0);
    engine.RunFrames(21);
    EXPECT_EQ(counter.Count(), 0);
    // 21 frames are 2.1 s of real time: a delay of 1 s, then one firing every 0.5 s. Game time
    // reads 0 at each of them.
    EXPECT_EQ(Tenths(real.realTimes), (std::vector<long>{10, 15, 20}));
    EXPECT_EQ(Tenths(real.times), (std::vector<long>{0, 0, 0}));
}

TEST_F(HookTest, TheRealTimeHookWithoutDelayFiresTheNextFrameAndOnceWithoutRate) {
    auto& h = Hook<Vorn::EventHookOnRealTime>();
    engine.RunFrames(10);
    EXPECT_EQ(Tenths(counter.realTimes), (std::vector<long>{1}));
    // The routine ended after its one firing; switching the object off and on starts another,
    // which fires in the next frame.
    h.GetObject().SetActive(false);
    h.GetObject().SetActive(true);  // a new routine with each activation
    engine.RunFrames(1);
    EXPECT_EQ(counter.Count(), 2);
}

TEST_F(HookTest, TheRandomHookInCycleModeFiresAtFreshDelaysWithinItsBounds) {
    auto& h = Hook<EventHookOnRandomTime>([](auto& made) {
        made.timerWorkMode = EventHookOnRandomTime::TimerWorkMode::cycle;
        made.minDelay = 0.5f;
        made.maxDelay = 1.5f;
    });
    // The first delay is drawn while the hook is created, so it is read before a frame is run.
    std::vector<float> delays{h.delay};
    double last = 0;
    for (int frame = 0; frame < 200; ++frame) {
        engine.RunFrame();
        // The hook draws its next delay when it fires, so the list holds one entry more than there
        // were firings. The shortest delay is 0.5 s and a frame 0.1 s, so a frame holds at most
        // one firing.
        if (counter.Count() > static_cast<int>(delays.size()) - 1) delays.push_back(h.delay);
    }
    ASSERT_GE(counter.Count(), 5);
    for (size_t i = 0; i < counter.times.size(); ++i) {
        // A firing comes in the first frame at or after its due time.
        const double gap = counter.times[i] - last;
        // The small tolerance covers rounding. The upper bound below adds one frame, since a due
        // time between two frames waits for the later one.
        EXPECT_GE(gap, delays[i] - 1e-6);
        EXPECT_LT(gap, delays[i] + 0.1 + 1e-6);
        EXPECT_GE(delays[i], 0.5f);
        EXPECT_LE(delays[i], 1.5f);
        last = counter.times[i];
    }
    EXPECT_NE(delays[0], delays[1]);
    // In cycle mode the timer is pending again after each firing, so the flag stays set.
    EXPECT_TRUE(h.isTimerActivated);
}

TEST_F(HookTest, ASecondStartOfAPendingRandomTimerIsRefusedAndReactivationStartsAFreshOne) {
    auto& h = Hook<EventHookOnRandomTime>();
    const float first = h.delay;
    {
        LogCapture log;
        // Creation has already started the timer. The second start logs an error and must not draw
        // a new delay, which the comparison with the first one checks.
        h.ActivateTimer();
        EXPECT_EQ(log.Count(LogLevel::Error, "Attempt to activate already activated timer"), 1);
    }
    EXPECT_EQ(h.delay, first);

    // Deactivation drops the pending timer and clears the flag; without that the start on
    // reactivation would be refused too.
    h.GetObject().SetActive(false);
    EXPECT_FALSE(h.isTimerActivated);
    LogCapture log;
    h.GetObject().SetActive(true);
    EXPECT_TRUE(h.isTimerActivated);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_NE(h.delay, first);  // redrawn
    // The margin of 0.2 s is two frames, enough for the frame in which the timer falls due. After
    // its one firing the flag is cleared.
    engine.RunFor(h.delay + 0.2);
    EXPECT_EQ(counter.Count(), 1);  // only the fresh timer fired
    EXPECT_FALSE(h.isTimerActivated);
}

TEST(RandomTimeCurve, TheDefaultCurveMapsItsInputToTenTimesTheSmoothStep) {
    // A hook outside an engine is enough, because the default curve is a plain member.
    const EventHookOnRandomTime h;
    // The smooth step is 3t² - 2t³. For 0.25 that is 0.1875 - 0.03125 = 0.15625, ten times which
    // is 1.5625. An input past 1 keeps the end value of 10.
    const struct {
        float input, delay;
    } cases[] = {{0, 0}, {0.25f, 1.5625f}, {0.5f, 5}, {0.75f, 8.4375f}, {1, 10}, {2, 10}};
    for (const auto& c : cases)
        EXPECT_NEAR(h.randomCurve.Evaluate(c.input), c.delay, 1e-5) << "input " << c.input;
}

TEST_F(HookTest, InCurveModeTheDelayIsTheCurveAtTheDrawnInput) {
    // A copy of the generator, taken before the hook exists, so it yields the same first value
    // without using up the hook's draw.
    Random expected = engine.GetRandom();  // the draws the hook will make
    auto& h = Hook<EventHookOnRandomTime>(
        [](auto& made) { made.randomMode = EventHookOnRandomTime::RandomMode::curve; });
    EXPECT_FLOAT_EQ(h.delay, h.randomCurve.Evaluate(expected.Value()));
}

}  // namespace
}  // namespace HookTesting
