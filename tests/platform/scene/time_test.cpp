/*
 * Checks the engine's clock: scaled and unscaled time, physics steps, and frames begun and
 * rendered. The tests run a number of frames and compare the totals that Time reports. Physics
 * steps follow scaled time, so scale 0 stops them while frames go on.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

TEST(TimeTest, TheTimeScaleScalesFrameTimeAndPhysicsSteps) {
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    Time& time = engine.GetTime();
    time.SetTimeScale(0.5f);
    // Four frames of 0.02 s make 0.08 s, halved to 0.04 s of scaled time, which holds two physics
    // steps of 0.02 s.
    engine.RunFrames(4);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.01f);
    EXPECT_NEAR(time.TimeSinceStart(), 0.04, 1e-6);
    EXPECT_NEAR(time.UnscaledTimeSinceStart(), 0.08, 1e-6);
    EXPECT_EQ(time.PhysicsStepCount(), 2);

    time.SetTimeScale(-1);  // pauses rather than running backwards
    EXPECT_EQ(time.TimeScale(), 0);
    engine.RunFrames(4);
    EXPECT_EQ(time.PhysicsStepCount(), 2);
}

TEST(TimeTest, ThePhysicsStepLengthMustBePositive) {
    Engine engine;
    LogCapture log;
    engine.GetTime().SetFixedDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(engine.GetTime().FixedDeltaTime(), 0.01f);
    // Zero is refused and the earlier 0.01 stays.
    engine.GetTime().SetFixedDeltaTime(0);
    EXPECT_FLOAT_EQ(engine.GetTime().FixedDeltaTime(), 0.01f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics step length must be positive"));
}

// Frame and step lengths are doubles: 600,000 frames of 1/60 s (ten thousand seconds) end on
// the second and the step, where float lengths would be half a millisecond off.
TEST(TimeTest, ALongRunDoesNotDrift) {
    Engine engine;
    engine.RunFrames(600000);
    const Time& time = engine.GetTime();
    EXPECT_NEAR(time.UnscaledTimeSinceStart(), 10000.0, 1e-6);
    EXPECT_NEAR(time.TimeSinceStart(), 10000.0, 1e-6);
    // 10000 s in steps of 0.02 s; the count is exact, so even one step lost to rounding fails.
    EXPECT_EQ(time.PhysicsStepCount(), 500000);
    EXPECT_NEAR(time.FixedTime(), 10000.0, 1e-6);
}

}  // namespace

namespace {
struct FrameCounts : Platform::Component {
    int64_t begun = 0, rendered = 0;
    void Update() override {
        // Overwritten in each Update, so after a run they hold what the last frame saw before it
        // was drawn.
        begun = GetTime().FrameCount();
        rendered = GetTime().RenderedFrameCount();
    }
};
}  // namespace

TEST(TimeTest, AFrameCountsAsRenderedOnceItsDrawingPhaseHasRun) {
    Engine engine;
    auto& counts = engine.CreateObject("Counts").AddComponent<FrameCounts>();
    EXPECT_EQ(engine.GetTime().RenderedFrameCount(), 0);
    engine.RunFrames(3);
    EXPECT_EQ(counts.begun, 3);
    EXPECT_EQ(counts.rendered, 2);  // the third is being made
    EXPECT_EQ(engine.GetTime().RenderedFrameCount(), 3);
}
