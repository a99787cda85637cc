/*
 * Follows particle systems from their start to the report of their stop, on an engine stepped in
 * 0.02 s frames. A recorder on the same object notes the engine time of each report, so the tests
 * can check both when it came and that it came once. Emitting and playing are separate states:
 * emission ends first, and the system goes on playing until the last particles have died.
 */
#include "platform/animation/particle_system.h"

#include <gtest/gtest.h>

#include "platform/scene/engine.h"

using namespace Platform;

namespace {

// Found through its listener interface on the object that holds the particle system; nothing here
// registers it by hand.
struct StopRecorder : Component, IParticleStopListener {
    std::vector<double> stops;
    void OnParticleSystemStopped() override { stops.push_back(GetTime().TimeSinceStart()); }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    double Now() const { return engine.GetTime().TimeSinceStart(); }
};

TEST_F(ParticleSystemTest, AnEffectReportsItsStopAfterItsDurationAndLifetime) {
    SceneObject& blood = engine.CreateObject("Blood");
    auto& recorder = blood.AddComponent<StopRecorder>();
    auto& ps = blood.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.duration = 0.5f;
        p.startLifetime = 0.3f;
    });
    EXPECT_TRUE(ps.IsEmitting());
    // Emission ends at 0.5 s, but a particle born last lives 0.3 s more, so the report is due at
    // 0.8 s.
    engine.RunFor(0.5);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_TRUE(recorder.stops.empty());
    engine.RunFor(0.3);
    ASSERT_EQ(recorder.stops.size(), 1u);
    EXPECT_NEAR(recorder.stops[0], 0.8, 1e-5);
    EXPECT_FALSE(ps.IsPlaying());
    engine.RunFor(1);
    EXPECT_EQ(recorder.stops.size(), 1u);
}

TEST_F(ParticleSystemTest, StoppingALoopWaitsForItsLastParticles) {
    SceneObject& fire = engine.CreateObject("Fire");
    auto& recorder = fire.AddComponent<StopRecorder>();
    auto& ps = fire.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.loop = true;
        p.startLifetime = 0.2f;
    });
    engine.RunFor(5);
    EXPECT_TRUE(ps.IsEmitting());
    ps.Stop();
    double stoppedAt = Now();
    engine.RunFor(0.2);
    ASSERT_EQ(recorder.stops.size(), 1u);
    EXPECT_NEAR(recorder.stops[0], stoppedAt + 0.2, 1e-5);

    ps.startLifetime = 0;
    ps.Play();
    ps.Stop();  // nothing left to wait for: reported at once
    EXPECT_EQ(recorder.stops.size(), 2u);
    // The system has already stopped, so a second call must not report again.
    ps.Stop();
    EXPECT_EQ(recorder.stops.size(), 2u);
}

TEST_F(ParticleSystemTest, StopActionsAndDeactivation) {
    SceneObject& spark = engine.CreateObject("Spark");
    spark.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.duration = 0.1f;
        p.stopAction = StopAction::Destroy;
    });
    // The object is gone after the run, so its reference can't be used; the handle can still tell.
    Handle<SceneObject> alive(&spark);
    engine.RunFor(0.2);
    EXPECT_FALSE(alive.IsAlive());

    SceneObject& smoke = engine.CreateObject("Smoke");
    auto& recorder = smoke.AddComponent<StopRecorder>();
    auto& ps = smoke.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.duration = 0.1f;
        p.stopAction = StopAction::Disable;
    });
    engine.RunFor(0.2);
    EXPECT_FALSE(smoke.ActiveSelf());
    EXPECT_EQ(recorder.stops.size(), 1u);

    // Reactivation plays again; switching off mid-effect ends it without a report.
    smoke.SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    smoke.SetActive(false);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(recorder.stops.size(), 1u);
}

}  // namespace
