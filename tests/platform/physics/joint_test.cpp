/*
 * Checks ball and hinge joints by running the physics in small steps and measuring how the joined
 * bodies move. The tests cover a swing from a fixed point, the limits, the loss and return of a
 * joint, copies of templates, reported errors and a whole ragdoll. AnchorPair does much of the
 * measuring: it records the joint's anchor and axis at rest and later tells how far they have
 * parted or swung. It has to be taken before the bodies move, because later readings are relative
 * to that moment.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/hinge_joint.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

/// Degrees between two directions.
float AngleBetween(Vec3 a, Vec3 b) {
    // Rounding can carry the dot product of two equal directions just past 1, where acos gives
    // NaN; hence the clamp below.
    float c = Vec3::Dot(a.Normalized(), b.Normalized());
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

/// Where a joint's two anchors are now: on its own object and on the connected body (the
/// point that coincided with it when `Track` was called).
struct AnchorPair {
    // Not owned: the joint and the connected transform must outlive the pair.
    const Joint* joint;
    Transform* connected;  // null: the world
    // In the connected body's local space, or in world space when there is none. The axis below is
    // kept the same way.
    Vec3 connectedLocal;
    Vec3 ownAxisInConnected;

    // Takes the present pose as the rest pose. A bob at (1, 0, 0) with anchor (-1, 0, 0) and no
    // connected body gives the world point (0, 0, 0).
    static AnchorPair Track(const Joint& j) {
        Transform* c = j.connectedBody.IsSet() ? &j.connectedBody->GetTransform() : nullptr;
        Vec3 world = j.GetTransform().TransformPoint(j.anchor);
        Vec3 axis = j.GetTransform().TransformDirection(j.axis);
        return {&j, c, c ? c->InverseTransformPoint(world) : world,
                c ? c->InverseTransformDirection(axis) : axis};
    }
    // Brings both anchors into world space and returns the distance between them. A joint that
    // held perfectly would give 0.
    float Gap() const {
        Vec3 own = joint->GetTransform().TransformPoint(joint->anchor);
        Vec3 other = connected ? connected->TransformPoint(connectedLocal) : connectedLocal;
        return (own - other).Magnitude();
    }
    /// How far the main axis has swung from its rest direction, degrees.
    float Swing() const {
        // The rest direction turns along with the connected body, so only the turn of one body
        // against the other counts. A twist about the axis itself does not show here.
        Vec3 rest = connected ? connected->TransformDirection(ownAxisInConnected)
                              : ownAxisInConnected;
        return AngleBetween(joint->GetTransform().TransformDirection(joint->axis), rest);
    }
};

class JointTest : public PhysicsTest {
protected:
    /// A small ball at `position` with a dynamic rigid body.
    Rigidbody& Bob(const std::string& name, Vec3 position, float radius = 0.1f) {
        SceneObject& o = Ball(name, position, radius).GetObject();
        // Without angular drag the bob does not lose its swing to damping.
        return o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.angularDrag = 0; });
    }
    // A kinematic body to hang things from: neither gravity nor the pull of a joint moves it.
    Rigidbody& Anchor(Vec3 position) {
        SceneObject& o = Ball("Anchor", position, 0.1f).GetObject();
        return o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
    }
};

TEST_F(JointTest, BodyJoinedToTheWorldSwingsLikeAPendulum) {
    // Held out level 1 m from the pivot at the origin, let go.
    Rigidbody& rb = Bob("Bob", {1, 0, 0}, 0.3f);
    BallJoint& joint =
        rb.GetObject().AddComponentWith<BallJoint>([](BallJoint& j) {
            // With no connected body the joint holds to the world. The anchor is in the bob's own
            // space: (1, 0, 0) + (-1, 0, 0) puts the pivot at the origin.
            j.anchor = {-1, 0, 0};
            // From level on one side to level on the other the bob turns by about 180° from its
            // rest pose, so the swing limits are opened nearly that far.
            j.swing1Limit = j.swing2Limit = 177;
        });
    const AnchorPair pivot = AnchorPair::Track(joint);
    // Each extreme starts at the opposite end from the one it looks for, so that the first samples
    // replace it.
    float gap = 0, farthest = 1, back = -1;
    Vec3 lowest;
    // Released level, a 1 m pendulum needs about 2.4 s to swing over and back, some 120 steps of
    // 0.02 s. 125 steps therefore cover one full swing.
    for (int step = 1; step <= 125; ++step) {
        Steps(1);
        Vec3 p = rb.Position();
        EXPECT_NEAR(p.Magnitude(), 1, 0.01f) << "step " << step;
        gap = std::max(gap, pivot.Gap());
        if (p.y < lowest.y) lowest = p;
        // The far turning point comes near step 60. By step 75 the bob is on its way back, so the
        // smallest x is sought before that and the largest after it.
        if (step < 75)
            farthest = std::min(farthest, p.x);
        else
            back = std::max(back, p.x);
    }
    EXPECT_TRUE(joint.IsJoined());
    EXPECT_LT(gap, 0.015f);
    // Through the point under the pivot, up the far side and back, keeping its energy.
    ExpectNear(lowest, {0, -1, 0}, 0.02f);
    EXPECT_LT(farthest, -0.95f);
    EXPECT_GT(back, 0.9f);
}

TEST_F(JointTest, LimitsHoldTheTurnFromTheRestPose) {
    // A body joined to the world at its centre, spun without gravity; axis x.
    struct Case {
        const char* name;
        bool hinge;
        Vec3 spin;     // radians per second, world
        float limit;   // degrees the turn must stop at
        bool twist;    // ball: measure the turn about the axis, else the swing of the axis
    };
    // Each case spins the body towards one stop. The limits match those set on the joints below:
    // -60 to 30 for the hinge, -10 to 40 for the twist, 25 and 50 for the two swings.
    const Case cases[] = {
        {"hinge up", true, {3, 0, 0}, 30, true},      {"hinge down", true, {-3, 0, 0}, -60, true},
        {"twist up", false, {3, 0, 0}, 40, true},     {"twist down", false, {-3, 0, 0}, -10, true},
        {"swing 1", false, {0, 3, 0}, 25, false},     {"swing 2", false, {0, 0, 3}, 50, false},
    };
    world.SetGravity({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = Box(c.name, {0, 0, 0}, {1, 0.2f, 0.2f}).GetObject();
        Rigidbody& rb = o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.angularDrag = 0; });
        Joint* joint;
        if (c.hinge)
            joint = &o.AddComponentWith<HingeJoint>([](HingeJoint& j) {
                j.useLimits = true;
                j.minLimit = -60;
                j.maxLimit = 30;
            });
        else
            joint = &o.AddComponentWith<BallJoint>([](BallJoint& j) {
                j.lowTwistLimit = -10;
                j.highTwistLimit = 40;
                j.swing1Limit = 25;  // about y
                j.swing2Limit = 50;  // about z
            });
        rb.SetAngularVelocity(c.spin);
        // Taken before the first step, while the body still has the pose it was joined in.
        const AnchorPair rest = AnchorPair::Track(*joint);
        float extreme = 0;
        // 50 steps are one second. At 3 rad/s, about 172° per second, even the widest limit of 60°
        // is reached after some 18 steps.
        for (int step = 0; step < 50; ++step) {
            Steps(1);
            float turn;
            if (!c.twist) {
                turn = rest.Swing();
            } else if (c.hinge) {
                // The cast holds because the same flag chose the joint's type above.
                turn = static_cast<HingeJoint*>(joint)->Angle();
            } else {
                // The turn about x of a body whose x axis may drift a little.
                Vec3 up = o.GetTransform().TransformDirection(Vec3::Up());
                // A turn by t about x takes the up vector to (0, cos t, sin t), so atan2 of z and
                // y gives t back with its sign.
                turn = std::atan2(up.z, up.y) * Mathf::Rad2Deg;
            }
            // A negative limit is approached from above, so the smallest turn is kept for it and
            // the largest for a positive one.
            extreme = c.limit > 0 ? std::max(extreme, turn) : std::min(extreme, turn);
        }
        // A stop lets the turn of one step (3.4° at this spin) through at most.
        EXPECT_NEAR(extreme, c.limit, 3.4f);
        // Takes the box out of the simulation, since the next case puts its own in the same place.
        o.SetActive(false);
    }
}

TEST_F(JointTest, UnlimitedHingeTurnsFreelyAboutItsAxisOnly) {
    world.SetGravity({});
    SceneObject& o = Box("Door", {0, 0, 0}, {1, 2, 0.1f}).GetObject();
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    HingeJoint& hinge = o.AddComponentWith<HingeJoint>([](HingeJoint& j) {
        // The box is 1 wide, so this anchor lies on its left edge, as on a real door.
        j.anchor = {-0.5f, 0, 0};
        j.axis = Vec3::Up();
    });
    // The part about x works against the hinge and must be taken up by it; the part about y is
    // free to turn the door.
    rb.SetAngularVelocity({1, 5, 0});
    for (int step = 0; step < 50; ++step) {
        Steps(1);
        // The angle is the turn about +y, right-handed, as the object's own rotation reads.
        float y = o.GetTransform().EulerAngles().y;
        // Euler angles read from 0 to 360 while the hinge angle is signed: 350 has to compare as
        // -10.
        EXPECT_NEAR(hinge.Angle(), y > 180 ? y - 360 : y, 0.5f);
    }
    // Hung by its edge, the door must swing its centre round too, which slows the 5 rad/s to
    // roughly 1.3. That makes about 70° in the second simulated, well clear of 40.
    EXPECT_GT(std::abs(hinge.Angle()), 40);
    // The axis stayed upright in spite of the spin about x, and the hinged edge stayed where it
    // was.
    EXPECT_NEAR(AngleBetween(o.GetTransform().Up(), Vec3::Up()), 0, 0.5f);
    ExpectNear(o.GetTransform().TransformPoint({-0.5f, 0, 0}), {-0.5f, 0, 0}, 0.01f);
}

TEST_F(JointTest, LeavesWithEitherBodyAndReturnsWithIt) {
    enum class Act { DestroyConnected, DestroyOwn, DisableConnected, DeactivateOwn, DisableJoint };
    struct Case {
        const char* name;
        Act act;
    };
    const Case cases[] = {{"destroy connected", Act::DestroyConnected},
                          {"destroy own", Act::DestroyOwn},
                          {"disable connected", Act::DisableConnected},
                          {"deactivate own", Act::DeactivateOwn},
                          {"disable joint", Act::DisableJoint}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This local engine hides the fixture's. Each case gets a fresh one, as some of them
        // destroy their bodies.
        Engine engine{EngineConfig{.frameLength = 0.02f}};
        auto ball = [&](const char* name, Vec3 p, bool kinematic) -> Rigidbody& {
            SceneObject& o = engine.CreateObject(name);
            o.GetTransform().SetPosition(p);
            o.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = 0.1f; });
            return o.AddComponentWith<Rigidbody>([&](Rigidbody& r) { r.isKinematic = kinematic; });
        };
        Rigidbody& anchor = ball("Anchor", {0, 0, 0}, true);
        Rigidbody& bob = ball("Bob", {0, -1, 0}, false);
        BallJoint& joint = bob.GetObject().AddComponentWith<BallJoint>([&](BallJoint& j) {
            j.connectedBody = &anchor;
            // The bob hangs 1 m below, so this point coincides with the anchor body's centre.
            j.anchor = {0, 1, 0};
        });
        // Tells whether the body still exists without touching it, which the plain reference
        // cannot do once the body is destroyed.
        Handle<Rigidbody> bobHandle(bob);
        engine.RunFrames(5);
        ASSERT_TRUE(joint.IsJoined());
        EXPECT_NEAR(bob.Position().y, -1, 1e-3f);

        switch (c.act) {
            case Act::DestroyConnected: engine.Destroy(anchor.GetObject()); break;
            case Act::DestroyOwn: engine.Destroy(bob.GetObject()); break;
            case Act::DisableConnected: anchor.SetEnabled(false); break;
            case Act::DeactivateOwn: bob.GetObject().SetActive(false); break;
            case Act::DisableJoint: joint.SetEnabled(false); break;
        }
        engine.RunFrames(10);
        // With the bob destroyed, the references to it and to its joint are dead, so the case ends
        // here.
        if (c.act == Act::DestroyOwn) {
            EXPECT_FALSE(bobHandle.IsAlive());
            continue;
        }
        EXPECT_FALSE(joint.IsJoined());
        // A deactivated bob is not simulated and stays where it was. In the other cases ten
        // frames, 0.2 s, of free fall take it about 0.2 m down, from -1 to around -1.2.
        if (c.act != Act::DeactivateOwn) {
            EXPECT_LT(bob.Position().y, -1.1f);  // falls free
        }
        // The anchor body is gone, so there is nothing to switch back on.
        if (c.act == Act::DestroyConnected) continue;

        // Back on: the joint holds again from where the bodies are now.
        anchor.SetEnabled(true);
        bob.GetObject().SetActive(true);
        joint.SetEnabled(true);
        // Measured now instead of assumed to be 1, because the bob may have fallen in the
        // meantime.
        const float length = (bob.Position() - anchor.Position()).Magnitude();
        // A push sideways: a bob that was not held would fly off and fall, and the distance would
        // not keep.
        bob.SetVelocity({1, 0, 0});
        engine.RunFrames(20);
        EXPECT_TRUE(joint.IsJoined());
        EXPECT_NEAR((bob.Position() - anchor.Position()).Magnitude(), length, 0.01f);
    }
}

TEST_F(JointTest, CopyOfATemplateJoinsTheCopiedBodies) {
    // Not part of the template, so a copy has to go on pointing at this very body.
    Rigidbody& outside = Anchor({5, 0, 0});
    SceneObject& rig = engine.CreateTemplate("Rig");
    Rigidbody& root =
        rig.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
    rig.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = 0.1f; });
    SceneObject& arm = engine.CreateTemplate("Arm", &rig);
    arm.GetTransform().SetLocalPosition({1, 0, 0});
    arm.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = 0.1f; });
    arm.AddComponent<Rigidbody>();
    arm.AddComponentWith<HingeJoint>([&](HingeJoint& j) {
        // Points at a body inside the template. In a copy it must lead to the copy's own root, or
        // the copied arm would hang from the template.
        j.connectedBody = &root;
        j.anchor = {-1, 0, 0};
        j.axis = {0, 0, 1};
        j.useLimits = true;
        j.minLimit = -30;
        j.maxLimit = 10;
    });
    arm.AddComponentWith<BallJoint>([&](BallJoint& j) { j.connectedBody = &outside; });

    SceneObject& copy = engine.Instantiate(rig, {0, 2, 0}, Quat::Identity());
    SceneObject& copiedArm = copy.GetTransform().Find("Arm")->GetObject();
    HingeJoint& hinge = *copiedArm.GetComponent<HingeJoint>();
    EXPECT_EQ(hinge.connectedBody.Get(), copy.GetComponent<Rigidbody>());
    EXPECT_EQ(copiedArm.GetComponent<BallJoint>()->connectedBody.Get(), &outside);
    EXPECT_EQ(hinge.minLimit, -30);
    EXPECT_EQ(hinge.axis, (Vec3{0, 0, 1}));

    // The copy's arm hangs from the copy's root, its ball joint dropped to try it alone.
    copiedArm.GetComponent<BallJoint>()->SetEnabled(false);
    // The arm starts level along +x and gravity turns it clockwise about z, towards negative
    // angles, until the stop at -30 holds it. One second is ample for that.
    Steps(50);
    EXPECT_TRUE(hinge.IsJoined());
    EXPECT_NEAR(hinge.Angle(), -30, 2.5f);
    EXPECT_NEAR((copiedArm.GetTransform().Position() - Vec3{0, 2, 0}).Magnitude(), 1, 0.01f);
}

TEST_F(JointTest, ReportsAJointThatCannotHold) {
    // Has to exist before the steps below, as they are what brings up the errors.
    LogCapture log;
    SceneObject& loose = Ball("Loose", {0, 0, 0}, 0.1f).GetObject();
    BallJoint& noBody = loose.AddComponent<BallJoint>();
    Rigidbody& rb = Bob("Self", {3, 0, 0});
    BallJoint& self =
        rb.GetObject().AddComponentWith<BallJoint>([&](BallJoint& j) { j.connectedBody = &rb; });
    // Several steps, yet each error is expected once: a joint that cannot hold must not repeat its
    // message every step.
    Steps(3);
    EXPECT_FALSE(noBody.IsJoined());
    EXPECT_FALSE(self.IsJoined());
    EXPECT_EQ(log.Count(LogLevel::Error, "The joint of 'Loose' has no rigid body on its object"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error, "The joint of 'Self' is connected to its own rigid body"),
              1);
    // Corrected: it holds from now on.
    loose.AddComponent<Rigidbody>();
    Steps(1);
    EXPECT_TRUE(noBody.IsJoined());
}

/// A limp figure of 11 bodies nested as bones are: pelvis box, chest, head, arms and legs as
/// capsules; shoulders, hips, neck and waist ball joints, elbows and knees hinges.
struct RagdollPart {
    const char* name;
    // Index into the table. A parent must come before its children, because the figure is built in
    // one pass that looks up parents already made.
    int parent;        // -1: the pelvis, the root
    Vec3 position;     // local, from the parent
    int direction;     // capsule axis; -1: the pelvis box
    // Capsule sizes; the pelvis leaves them at 0 because its box size is set in the test.
    float radius, height;
    bool hinge;
    // Both are in the part's own space, as the joint's fields expect.
    Vec3 anchor, axis;
    float low, high;   // twist or hinge limits
    // Ball joints only; hinges leave them at 0.
    float swing1, swing2;
};

// clang-format off
const RagdollPart kRagdoll[] = {
    {"Pelvis",    -1, {0, 3, 0},          -1, 0, 0,         false, {}, {}, 0, 0, 0, 0},
    {"Chest",      0, {0, 0.32f, 0},       1, 0.13f, 0.4f,  false, {0, -0.22f, 0}, {0, 1, 0}, -20, 20, 30, 30},
    {"Head",       1, {0, 0.37f, 0},       1, 0.1f, 0.25f,  false, {0, -0.15f, 0}, {0, 1, 0}, -40, 40, 40, 30},
    {"LeftArm",    1, {-0.32f, 0.1f, 0},   0, 0.06f, 0.3f,  false, {0.17f, 0, 0}, {-1, 0, 0}, -30, 30, 70, 50},
    {"LeftHand",   3, {-0.32f, 0, 0},      0, 0.05f, 0.3f,  true,  {0.16f, 0, 0}, {0, 1, 0}, 0, 130, 0, 0},
    {"RightArm",   1, {0.32f, 0.1f, 0},    0, 0.06f, 0.3f,  false, {-0.17f, 0, 0}, {1, 0, 0}, -30, 30, 70, 50},
    {"RightHand",  5, {0.32f, 0, 0},       0, 0.05f, 0.3f,  true,  {-0.16f, 0, 0}, {0, -1, 0}, 0, 130, 0, 0},
    {"LeftLeg",    0, {-0.1f, -0.32f, 0},  1, 0.08f, 0.42f, false, {0, 0.22f, 0}, {0, -1, 0}, -20, 20, 60, 30},
    {"LeftShin",   7, {0, -0.45f, 0},      1, 0.07f, 0.42f, true,  {0, 0.225f, 0}, {1, 0, 0}, 0, 120, 0, 0},
    {"RightLeg",   0, {0.1f, -0.32f, 0},   1, 0.08f, 0.42f, false, {0, 0.22f, 0}, {0, -1, 0}, -20, 20, 60, 30},
    {"RightShin",  9, {0, -0.45f, 0},      1, 0.07f, 0.42f, true,  {0, 0.225f, 0}, {1, 0, 0}, 0, 120, 0, 0},
};
// clang-format on

TEST_F(JointTest, RagdollFallsLimpInOnePieceAndComesToRest) {
    Floor();
    std::vector<SceneObject*> parts;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    for (const RagdollPart& p : kRagdoll) {
        SceneObject* parent = p.parent < 0 ? nullptr : parts[static_cast<size_t>(p.parent)];
        SceneObject& o = Object(p.name, p.position, parent);
        if (p.direction < 0)
            o.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.size = {0.32f, 0.2f, 0.2f}; });
        else
            o.AddComponentWith<CapsuleCollider>([&](CapsuleCollider& c) {
                c.radius = p.radius;
                c.height = p.height;
                c.direction = p.direction;
            });
        // The pelvis weighs 3 and the ten other parts 1 each, 13 in all. The momentum check
        // further down counts on the 3.
        bodies.push_back(&o.AddComponentWith<Rigidbody>([&](Rigidbody& r) {
            r.mass = p.direction < 0 ? 3 : 1;
        }));
        if (parent) {
            Rigidbody* to = bodies[static_cast<size_t>(p.parent)];
            if (p.hinge)
                joints.push_back(&o.AddComponentWith<HingeJoint>([&](HingeJoint& j) {
                    j.useLimits = true;
                    j.minLimit = p.low;
                    j.maxLimit = p.high;
                }));
            else
                joints.push_back(&o.AddComponentWith<BallJoint>([&](BallJoint& j) {
                    // At right angles to the main axis of every ball joint in the table, since
                    // those all run along x or y.
                    j.swingAxis = {0, 0, 1};
                    j.lowTwistLimit = p.low;
                    j.highTwistLimit = p.high;
                    j.swing1Limit = p.swing1;
                    j.swing2Limit = p.swing2;
                }));
            // Set after the joint was added, which works because the figure is still inactive at
            // this point.
            joints.back()->connectedBody = to;
            joints.back()->anchor = p.anchor;
            joints.back()->axis = p.axis;
        }
        // The root is hidden as soon as it is built, before any child is added. No part is
        // simulated until the whole figure is joined up.
        if (!parent) o.SetActive(false);
        parts.push_back(&o);
    }

    // Knocked out in flight: shown, and handed the fighter's velocity on its root.
    parts[0]->SetActive(true);
    bodies[0]->SetVelocity({3, 2, 0});
    // Taken after the figure is shown but before the first step, so the rest pose is the one laid
    // out in the table.
    std::vector<AnchorPair> anchors;
    for (const Joint* j : joints)
        anchors.push_back(AnchorPair::Track(*j));

    // The overshoot of each joint's limits, degrees.
    auto overshoot = [&](size_t i) {
        // The pelvis has no joint, so joint i belongs to part i + 1.
        const RagdollPart& p = kRagdoll[i + 1];
        // Swing does not tell the two directions apart, so it is held against the wider limit. For
        // an arm with 70 and 50, a swing of 75 gives 5; the twist is not measured.
        if (!p.hinge) return anchors[i].Swing() - std::max(p.swing1, p.swing2);
        float a = static_cast<HingeJoint*>(joints[i])->Angle();
        // Negative while within the limits. For an elbow from 0 to 130, an angle of 125 gives -5
        // and 133 gives 3.
        return std::max(p.low - a, a - p.high);
    };
    // The worst overshoot starts below any value it can take, as those are negative while the
    // joints keep within their limits.
    float gap = 0, worst = -180;
    Vec3 settled;
    for (int step = 1; step <= 400; ++step) {
        Steps(1);
        if (step == 1) {
            // The limbs share the momentum the root was given.
            Vec3 momentum;
            float mass = 0;
            for (const Rigidbody* b : bodies) {
                momentum += b->Velocity() * b->mass;
                mass += b->mass;
            }
            // Forces inside the joints cancel out, so the total stays what the pelvis was given, 3
            // × (3, 2, 0) = (9, 6, 0), less one step of gravity: 9.81 × 0.02 × 13 ≈ 2.55 off y.
            // This holds for the first step, while the figure is still clear of the floor.
            ExpectNear(momentum, Vec3{9, 6, 0} + Vec3{0, -9.81f * 0.02f * mass, 0}, 0.05f);
        }
        // Compared with the position after step 400, so the figure must have lain still for the
        // last second.
        if (step == 350) settled = bodies[0]->Position();
        for (size_t i = 0; i < joints.size(); ++i) {
            gap = std::max(gap, anchors[i].Gap());
            worst = std::max(worst, overshoot(i));
        }
    }
    for (size_t i = 0; i < joints.size(); ++i) {
        EXPECT_TRUE(joints[i]->IsJoined()) << joints[i]->Name();
        // Stricter than the bound on the worst overshoot below: at rest the joints must have come
        // back to within 3° of their limits.
        EXPECT_LT(overshoot(i), 3.0f) << joints[i]->Name();
    }
    EXPECT_LT(gap, 0.05f);
    // Bullet's stops are soft: the landing forces them open for a few steps.
    EXPECT_LT(worst, 20.0f);
    // Thrown on along x, lying on the floor, still.
    EXPECT_GT(bodies[0]->Position().x, 0.5f);
    ExpectNear(bodies[0]->Position(), settled, 0.02f);
    // Checked part by part, so that a limb sunk into the floor or still twitching is caught even
    // when the pelvis lies still.
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(kRagdoll[i].name);
        EXPECT_GT(bodies[i]->Position().y, 0.0f);
        EXPECT_LT(bodies[i]->Position().y, 0.4f);
        EXPECT_LT(bodies[i]->Velocity().Magnitude(), 0.1f);
    }
}
}  // namespace
}  // namespace physics_test
