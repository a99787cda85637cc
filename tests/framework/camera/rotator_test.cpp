/*
 * Checks that a rotator turns a kinematic body about an axis fixed in that body, at a rate in
 * degrees per second. A case gives the body a start rotation, runs some frames, and compares the
 * result with an angle worked out in the table.
 */
#include "framework/camera/rotator.h"

#include <gtest/gtest.h>

#include <string>

#include "camera_fixture.h"
#include "platform/core/quat.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace CameraTesting {
namespace {

struct SpinCase {
    const char* what;
    float speed;
    Vec3 axis;
    Vec3 startEuler;
    int steps;
    float degrees;
};

class RotatorTest : public CameraTest, public ::testing::WithParamInterface<SpinCase> {};

// Physics steps of 0.02 s; the axis is in the body's own frame.
TEST_P(RotatorTest, SpinsTheBodyAboutItsOwnAxis) {
    const SpinCase& c = GetParam();
    engine.System<PhysicsWorld>();
    SceneObject& body = engine.CreateObject("Body");
    const Quat start = Quat::Euler(c.startEuler);
    body.GetTransform().SetRotation(start);
    body.AddComponentWith<Rigidbody>([](Rigidbody& r) {
        r.isKinematic = true;
        r.useGravity = false;
    });
    body.AddComponent<BoxCollider>();
    body.AddComponentWith<Vorn::Rotator>([&](Vorn::Rotator& r) {
        // A zero speed or axis leaves the component's own default in place, which the table takes
        // to be 1 degree a second about up.
        if (c.speed != 0) r.rotateSpeed = c.speed;
        if (c.axis != Vec3::Zero()) r.rotateVector = c.axis;
    });
    engine.RunFrames(c.steps);
    // The angle depends on physics steps, so their count is settled first: at speed 90, ten steps
    // of 0.02 s give 90 * 0.2 = 18 degrees.
    ASSERT_EQ(engine.GetTime().PhysicsStepCount(), c.steps);

    const Vec3 axis = c.axis == Vec3::Zero() ? Vec3::Up() : c.axis;
    // Multiplying on the right applies the turn in the body's own frame; on the left it would be
    // about the world axis.
    const Quat expected = start * Quat::AngleAxis(c.degrees, axis);
    EXPECT_LT(Quat::Angle(body.GetTransform().Rotation(), expected), 1e-2f);
    EXPECT_NEAR(Quat::Angle(body.GetTransform().Rotation(), start), c.degrees, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotatorTest,
    ::testing::Values(SpinCase{"defaults, 1 degree a second", 0, {}, {}, 50, 1},
                      SpinCase{"speed 90, one step", 90, {}, {}, 1, 1.8f},
                      SpinCase{"speed 90, ten steps", 90, {}, {}, 10, 18},
                      SpinCase{"own up axis of a tilted body", 90, {}, {0, 0, 90}, 10, 18},
                      SpinCase{
                          "own sideways axis of a turned body", 90, {1, 0, 0}, {0, 45, 0}, 10, 18}),
    [](const auto& tested) {
        std::string name = tested.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace CameraTesting
