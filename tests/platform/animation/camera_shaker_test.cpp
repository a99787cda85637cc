/*
 * Drives a camera shaker through an engine with fixed 0.02 s frames and checks how stress adds
 * trauma, how the shake follows from it and how both fade. The tests let one frame pass before
 * adding stress, then compare the transform after later frames with the resting place it was
 * given. No offset may outlast the trauma.
 */
#include "platform/animation/camera_shaker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/engine.h"

using namespace Platform;

namespace {

class CameraShakerTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    CameraShaker& MakeShaker(const char* name, Vec3 rest) {
        SceneObject& o = engine.CreateObject(name);
        o.GetTransform().SetLocalPosition(rest);
        return o.AddComponent<CameraShaker>();
    }
};

TEST_F(CameraShakerTest, StressShakesAndDecaysBackToRest) {
    CameraShaker& shaker = MakeShaker("Camera", {0, 5, -10});
    engine.RunFrame();
    shaker.AddStress(0.6f);
    // Twice 0.6 would be 1.2, but trauma is capped at 1.
    shaker.AddStress(0.6f);
    EXPECT_EQ(shaker.Trauma(), 1);
    EXPECT_EQ(shaker.Shake(), 1);

    float largest = 0;
    Transform& t = shaker.GetTransform();
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame();
        Vec3 offset = t.LocalPosition() - Vec3{0, 5, -10};
        largest = std::max(largest, offset.Magnitude());
        EXPECT_LE(std::fabs(offset.x), shaker.maximumTranslation.x + 1e-6f);
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_NEAR(shaker.Trauma(), 1 - 10 * 0.02f * 1.5f, 1e-4);

    // 1.5 trauma per second: gone after 2/3 s in all, placement restored exactly.
    engine.RunFor(0.5);
    EXPECT_EQ(shaker.Trauma(), 0);
    EXPECT_EQ(t.LocalPosition(), (Vec3{0, 5, -10}));
    EXPECT_EQ(t.LocalRotation(), Quat::Identity());
}

TEST_F(CameraShakerTest, TheShakeGrowsWithTraumaSquaredAndRepeatsForASeed) {
    CameraShaker& a = MakeShaker("A", {});
    CameraShaker& b = MakeShaker("B", {});
    engine.RunFrame();
    a.AddStress(0.5f);
    EXPECT_FLOAT_EQ(a.Shake(), 0.25f);
    b.AddStress(0.5f);
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame();
        // Neither shaker is given a seed here, so both must move alike, frame by frame.
        EXPECT_EQ(a.GetTransform().LocalPosition(), b.GetTransform().LocalPosition());
    }
    // A large negative stress takes trauma to 0, not below.
    a.AddStress(-5);
    EXPECT_EQ(a.Trauma(), 0);
}

}  // namespace
