/*
 * Checks that a rigid body and the simulation behind it agree while it falls, is pushed, driven,
 * frozen, moved by hand or switched off. The tests build a small scene, advance it with Steps,
 * 0.02 s a step, and compare positions and velocities with values worked out by hand. Velocities
 * set on a body read back without a step, while placements asked of the body or its object reach
 * the other side at the next one. Many checks therefore read once before a step and once after it.
 */
#include "physics_fixture.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "platform/core/log.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

// A box of edge 1 resting on a floor with its top at y = 0 has its centre at 0.5. The 2.5 m drop
// takes about 0.7 s of the 3 s simulated, which leaves time to settle.
TEST_F(RigidbodyTest, FallsOntoAStaticBoxAndComesToRest) {
    Floor();
    BoxCollider& box = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rb = box.GetObject().AddComponent<Rigidbody>();
    Steps(150);
    EXPECT_NEAR(rb.Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box.GetTransform().Position().y, rb.Position().y, 1e-6f);
    EXPECT_LT(rb.Velocity().Magnitude(), 0.01f);
    // One more second must not shift the box by over a millimetre, so a slow sink into the floor
    // fails here even if the first height check passed.
    float settled = rb.Position().y;
    Steps(50);
    EXPECT_NEAR(rb.Position().y, settled, 1e-3f);
}

// A tool watching the steps (the benchmark's bare-Bullet floor) sees each world as it is about
// to be stepped, everything written into it, with the step's length.
TEST_F(RigidbodyTest, AStepObserverSeesEachWorldAboutToBeStepped) {
    Floor();
    BoxCollider& box = Box("Crate", {0, 3, 0}, {1, 1, 1});
    box.GetObject().AddComponent<Rigidbody>();
    struct Seen {
        int objects;
        float dt, height;
    };
    std::vector<Seen> seen;
    // The loop keeps the height of the last rigid body it meets, which the checks below expect to
    // be the crate.
    world.ObserveSteps([&](btDiscreteDynamicsWorld& w, float dt) {
        float height = 0;
        for (int i = 0; i < w.getNumCollisionObjects(); ++i)
            if (btRigidBody::upcast(w.getCollisionObjectArray()[i]))
                height = w.getCollisionObjectArray()[i]->getWorldTransform().getOrigin().y();
        seen.push_back({w.getNumCollisionObjects(), dt, height});
    });
    Steps(1);
    box.GetTransform().SetPosition({0, 5, 0});  // by hand, between two steps
    Steps(1);
    // An empty observer ends the watching, so the third step adds no entry and the size stays at
    // two.
    world.ObserveSteps({});
    Steps(1);
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.objects, 2);
        EXPECT_FLOAT_EQ(s.dt, 0.02f);
    }
    // Still exactly 3, as gravity has not acted yet; the 5 below shows that a move made by hand is
    // already in Bullet's world when the observer runs.
    EXPECT_FLOAT_EQ(seen[0].height, 3);
    EXPECT_FLOAT_EQ(seen[1].height, 5);
}

// A tumbling slab keeps its angular momentum, not its angular velocity: the spin's axis wanders
// (the gyroscopic torque), also when it starts to turn after resting still.
TEST_F(RigidbodyTest, ATumblingBodysSpinAxisWanders) {
    // The sides must differ: the moments of inertia about x, y and z go as 1.04, 5 and 4.04. With
    // equal moments the spin axis would stay fixed and the test could not tell.
    BoxCollider& slab = Box("Slab", {0, 3, 0}, {2, 0.2f, 1});
    Rigidbody& rb = slab.GetObject().AddComponent<Rigidbody>();
    rb.useGravity = false;
    Steps(5);  // resting, not turning
    EXPECT_EQ(rb.AngularVelocity(), Vec3{});
    const Vec3 spin{0.3f, 4, 0.3f};
    rb.SetAngularVelocity(spin);
    Steps(50);
    const Vec3 now = rb.AngularVelocity();
    // Both vectors are normalised, so the dot product is the cosine of the angle between the axes,
    // and a mere loss of speed does not count. The limit of 0.05 rad is about 3 degrees.
    const float turned = std::acos(Vec3::Dot(now.Normalized(), spin.Normalized()));
    EXPECT_GT(turned, 0.05f) << now.x << " " << now.y << " " << now.z;
}

TEST_F(RigidbodyTest, KinematicBodyStaysPutAndKeepsNoVelocity) {
    SceneObject& o = Ball("Ball", {1, 5, 0}, 0.5f).GetObject();
    Rigidbody& rb = o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
    rb.SetVelocity({3, 0, 0});
    rb.AddForce({0, 10, 0}, ForceMode::Impulse);
    // Read before any step: the velocity and the impulse are dropped at once, not held back for
    // the release further down.
    EXPECT_EQ(rb.Velocity(), Vec3::Zero());
    Steps(30);
    EXPECT_EQ(o.GetTransform().Position(), (Vec3{1, 5, 0}));
    EXPECT_EQ(rb.Velocity(), Vec3::Zero());

    // Released, it falls from where it was; frozen again, it stops where it is.
    rb.isKinematic = false;
    // Set right after the release with no step between, so the body must accept a velocity as soon
    // as the flag is cleared.
    rb.SetVelocity({2, 0, 0});
    EXPECT_EQ(rb.Velocity(), (Vec3{2, 0, 0}));
    Steps(10);
    Vec3 released = o.GetTransform().Position();
    EXPECT_LT(released.y, 5.0f);
    EXPECT_GT(released.x, 1.0f);
    rb.isKinematic = true;
    EXPECT_EQ(rb.Velocity(), Vec3::Zero());
    Steps(10);
    // Exact equality: freezing must neither let the body drift on nor put it back where it was
    // released.
    EXPECT_EQ(o.GetTransform().Position(), released);
}

// The flag is back to its old value before a step sees it, so the velocity must survive: 1 m/s
// over one step gives 0.02 m.
TEST_F(RigidbodyTest, SwitchingKinematicOnAndOffWithinAFrameKeepsTheMotion) {
    Rigidbody& rb = Ball("Ball", {0, 5, 0}, 0.5f).GetObject().AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.SetVelocity({1, 0, 0});
    Steps(5);
    Vec3 before = rb.Position();
    rb.isKinematic = true;
    rb.isKinematic = false;
    Steps(1);
    ExpectNear(rb.Position(), before + Vec3{0.02f, 0, 0}, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsObject) {
    SceneObject& o = Ball("Ball", {0, 0, 0}, 0.5f).GetObject();
    Rigidbody& rb = o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
    Steps(1);
    o.GetTransform().SetPosition({4, 2, 0});
    Steps(1);
    EXPECT_EQ(rb.Position(), (Vec3{4, 2, 0}));
    rb.MovePosition({5, 2, 0});
    // MovePosition only asks for a placement: the object stays at x = 4 until the next step takes
    // it to 5.
    EXPECT_EQ(o.GetTransform().Position(), (Vec3{4, 2, 0}));
    Steps(1);
    EXPECT_EQ(o.GetTransform().Position(), (Vec3{5, 2, 0}));
    EXPECT_EQ(rb.Position(), (Vec3{5, 2, 0}));
}

TEST_F(RigidbodyTest, KinematicBodyPushesOnlyWhenDriven) {
    BoxCollider& platform = Box("Platform", {0, 0, 0}, {4, 0.2f, 4});
    Rigidbody& lift = platform.GetObject().AddComponentWith<Rigidbody>(
        [](Rigidbody& r) { r.isKinematic = true; });
    // The platform's top is at 0.1 and the radius is 0.5, so at 0.6 the ball starts just touching.
    Rigidbody& ball = Ball("Ball", {0, 0.6f, 0}, 0.5f).GetObject().AddComponent<Rigidbody>();
    Steps(50);  // settled on the platform

    // Placed by hand, the platform only lifts the ball out of the overlap.
    platform.GetTransform().SetPosition({0, 0.05f, 0});
    Steps(1);
    EXPECT_LT(ball.Velocity().y, 0.5f);
    // Driven up at 2.5 m/s, it throws the ball up with it.
    for (int i = 0; i < 5; ++i) {
        lift.MovePosition(lift.Position() + Vec3{0, 0.05f, 0});
        Steps(1);
    }
    EXPECT_GT(ball.Velocity().y, 2.0f);
    // Driving moves the body and pushes others, yet its own velocity still reads as zero.
    EXPECT_EQ(lift.Velocity(), Vec3::Zero());
}

// One push on a body at rest, with the velocity expected straight after it.
struct PushCase {
    float mass;
    ForceMode mode;
    Vec3 push;
    Vec3 velocity;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of PushCase. The names
// are indexed by the enum's value and must keep its order.
void PrintTo(const PushCase& c, std::ostream* os) {
    const char* modes[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    *os << modes[static_cast<int>(c.mode)] << " on mass " << c.mass;
}

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, ChangesVelocityAtOnce) {
    const PushCase& c = GetParam();
    Rigidbody& rb =
        Ball("Ball", {0, 10, 0}, 0.5f).GetObject().AddComponentWith<Rigidbody>([&](Rigidbody& r) {
            r.mass = c.mass;
        });
    // This step puts the body into the simulation and gravity starts it falling; zeroing the
    // velocity afterwards leaves the push as the sole cause of what is read.
    Steps(1);
    rb.SetVelocity(Vec3::Zero());
    rb.AddForce(c.push, c.mode);
    EXPECT_EQ(rb.Velocity(), c.velocity);
    // From there the step integrates gravity as usual.
    Steps(1);
    ExpectNear(rb.Velocity(), c.velocity + Vec3{0, -9.81f * 0.02f, 0}, 1e-5f);
}

// An impulse is divided by the mass, {2, 8, 0} / 2 = {1, 4, 0}, while a velocity change ignores
// it. The modes that act over a step are tested below.
INSTANTIATE_TEST_SUITE_P(
    Modes, PushTest,
    ::testing::Values(PushCase{1, ForceMode::Impulse, {1, 4, 0}, {1, 4, 0}},
                      PushCase{2, ForceMode::Impulse, {2, 8, 0}, {1, 4, 0}},
                      PushCase{2, ForceMode::VelocityChange, {1, 4, 0}, {1, 4, 0}}));

TEST_F(RigidbodyTest, ForceActsOverOneStep) {
    Rigidbody& rb =
        Ball("Ball", {0, 0, 0}, 0.5f).GetObject().AddComponentWith<Rigidbody>([](Rigidbody& r) {
            r.mass = 2;
            r.useGravity = false;
        });
    // The force gives 10 / 2 * 0.02 = 0.1 along x, and the acceleration, whatever the mass, 3 *
    // 0.02 = 0.06 along z. The second step must add nothing, as a push lasts for one step.
    rb.AddForce({10, 0, 0});
    rb.AddForce({0, 0, 3}, ForceMode::Acceleration);
    Steps(1);
    ExpectNear(rb.Velocity(), {0.1f, 0, 0.06f}, 1e-5f);
    Steps(1);
    ExpectNear(rb.Velocity(), {0.1f, 0, 0.06f}, 1e-5f);
}

TEST_F(RigidbodyTest, WithoutGravityAMovingBodyFliesStraight) {
    EXPECT_EQ(Physics::Gravity(), (Vec3{0, -9.81f, 0}));
    Physics::SetGravity(Vec3::Zero());
    Rigidbody& rb = Ball("Ball", {0, 0, 0}, 0.5f).GetObject().AddComponent<Rigidbody>();
    rb.SetVelocity({2, 1, 0});
    Steps(50);
    ExpectNear(rb.Velocity(), {2, 1, 0}, 1e-5f);
    ExpectNear(rb.Position(), {2, 1, 0}, 1e-4f);

    // Gravity back on acts from the next step.
    world.SetGravity({0, -9.81f, 0});
    // Changing gravity leaves the velocity alone; the step then takes 9.81 * 0.02 = 0.1962 from y.
    EXPECT_EQ(rb.Velocity(), (Vec3{2, 1, 0}));
    Steps(1);
    ExpectNear(rb.Velocity(), {2, 1 - 0.1962f, 0}, 1e-5f);
}

TEST_F(RigidbodyTest, GravityFlagExemptsOneBody) {
    Rigidbody& floating = Ball("A", {0, 0, 0}, 0.5f).GetObject().AddComponent<Rigidbody>();
    Rigidbody& falling = Ball("B", {5, 0, 0}, 0.5f).GetObject().AddComponent<Rigidbody>();
    floating.useGravity = false;
    Steps(10);
    EXPECT_EQ(floating.Position(), Vec3::Zero());
    EXPECT_LT(falling.Position().y, -0.1f);
}

TEST_F(RigidbodyTest, StaticFlagLeavesTheBodySimulated) {
    // A knock-out marks the fighter static and then hands its velocity on.
    SceneObject& o = Ball("Ball", {0, 3, 0}, 0.5f).GetObject();
    Rigidbody& rb = o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    rb.SetVelocity({1, 0, 0});
    Steps(5);
    o.SetStatic(true);
    ExpectNear(rb.Velocity(), {1, 0, 0}, 1e-6f);
    rb.SetVelocity({0, 2, 0});
    Vec3 before = o.GetTransform().Position();
    Steps(5);
    ExpectNear(rb.Velocity(), {0, 2, 0}, 1e-6f);
    ExpectNear(o.GetTransform().Position(), before + Vec3{0, 0.2f, 0}, 1e-5f);

    // Also before the body joins the simulation.
    SceneObject& late = Ball("Late", {5, 0, 0}, 0.5f).GetObject();
    // Inactive and static before the body is added, so the velocity has to be kept and read back
    // without a step.
    late.SetActive(false);
    late.SetStatic(true);
    Rigidbody& lateBody = late.AddComponent<Rigidbody>();
    lateBody.SetVelocity({0, 0, 3});
    EXPECT_EQ(lateBody.Velocity(), (Vec3{0, 0, 3}));
}

TEST_F(RigidbodyTest, MovedObjectTakesItsBodyAlong) {
    SceneObject& o = Ball("Ball", {0, 0, 0}, 0.5f).GetObject();
    Rigidbody& rb = o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    rb.SetVelocity({1, 0, 0});
    Steps(1);
    o.GetTransform().SetPosition({10, 0, 0});
    o.GetTransform().SetEulerAngles({0, 90, 0});
    Steps(1);
    // The hand placement is taken in before the step integrates, so 1 m/s adds 0.02 to the 10. The
    // velocity is neither lost nor turned with the object.
    ExpectNear(rb.Position(), {10.02f, 0, 0}, 1e-5f);
    EXPECT_NEAR(Quat::Angle(rb.Rotation(), Quat::Euler(0, 90, 0)), 0, 0.1f);
    ExpectNear(rb.Velocity(), {1, 0, 0}, 1e-6f);

    // On a body that is not kinematic this also acts as a jump, with the step's own 0.02 added on
    // top.
    rb.MovePosition({20, 0, 0});
    rb.MoveRotation(Quat::Identity());
    Steps(1);
    ExpectNear(o.GetTransform().Position(), {20.02f, 0, 0}, 1e-5f);
    EXPECT_NEAR(Quat::Angle(o.GetTransform().Rotation(), Quat::Identity()), 0, 0.1f);
}

TEST_F(RigidbodyTest, FrozenRotationIgnoresContacts) {
    Floor();
    // A tall box landing on its corner would topple.
    SceneObject& o = Box("Plank", {0, 2, 0}, {0.2f, 2, 0.2f}).GetObject();
    o.GetTransform().SetEulerAngles({0, 0, 20});
    Rigidbody& rb = o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.freezeRotation = true; });
    Steps(100);
    EXPECT_NEAR(Quat::Angle(rb.Rotation(), Quat::Euler(0, 0, 20)), 0, 0.01f);
    EXPECT_EQ(rb.AngularVelocity(), Vec3::Zero());
}

TEST_F(RigidbodyTest, RefusesANonPositiveMass) {
    LogCapture log;
    Rigidbody& rb =
        Ball("Ball", {0, 0, 0}, 0.5f).GetObject().AddComponentWith<Rigidbody>([](Rigidbody& r) {
            r.mass = 0;
        });
    Steps(3);
    // Logged once over three steps, not once a step. Bullet treats zero mass as static, so the
    // fall checked below shows that the zero was not passed on.
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "The rigid body of 'Ball' has mass 0.000000; a mass must be a number "
                        "above zero"),
              1);
    EXPECT_LT(rb.Position().y, 0.0f);  // still a dynamic body
}

TEST_F(RigidbodyTest, KeepsItsVelocityWhileDeactivated) {
    SceneObject& o = Ball("Ball", {0, 0, 0}, 0.5f).GetObject();
    Rigidbody& rb = o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    rb.SetVelocity({0, 0, 3});
    Steps(1);
    o.SetActive(false);
    Steps(10);
    EXPECT_EQ(rb.Velocity(), (Vec3{0, 0, 3}));
    // One step at 3 m/s gives 0.06; the ten steps while inactive add nothing, and the first one
    // after reactivation brings it to 0.12.
    ExpectNear(o.GetTransform().Position(), {0, 0, 0.06f}, 1e-6f);
    o.SetActive(true);
    Steps(1);
    ExpectNear(o.GetTransform().Position(), {0, 0, 0.12f}, 1e-5f);
}

}  // namespace
}  // namespace physics_test
