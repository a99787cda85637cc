// A collider, body or joint that leaves the simulation gives its record back, and the next one
// to join takes it: nothing of the record's last life may show in its next one.
#include <string>
#include <vector>

#include "platform/physics/ball_joint.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

using RecordReuseTest = PhysicsTest;
using NameList = std::vector<std::string>;

NameList Names(const std::vector<Collider*>& list) {
    NameList out;
    for (Collider* c : list)
        out.push_back(c->Name());
    return out;
}

// The record left by a body's child, placed, shaped and settled over quiet steps, is taken by
// the next collider to be switched on: it must be placed, shaped and given its role anew.
TEST_F(RecordReuseTest, AColliderTakingALeftRecordIsPlacedAndShapedAsItIsNow) {
    enum class Next { SameAgainMoved, SiblingElsewhere, StaticElsewhere, TriggerElsewhere };
    struct Case {
        const char* name;
        Next next;
    };
    const Case cases[] = {
        {"the same collider, switched on after its object moved", Next::SameAgainMoved},
        {"another child of the body, elsewhere", Next::SiblingElsewhere},
        {"a static collider", Next::StaticElsewhere},
        {"a trigger on another body", Next::TriggerElsewhere}};
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 10;  // each case apart from what the last left
        SceneObject& fighter = Object("Fighter", {0, 5, z});
        fighter.AddComponentWith<Rigidbody>([](Rigidbody& r) {
            r.useGravity = false;
            r.freezeRotation = true;
        });
        CapsuleCollider& capsule =
            fighter.AddComponentWith<CapsuleCollider>([](CapsuleCollider& k) {
                k.radius = 0.3f;
                k.height = 2;
            });
        Box("2SPINE", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, &fighter);
        Steps(5);  // placed, and quiet long enough for the sync to skip it
        ASSERT_EQ(Names(world.OverlapSphere({0, 5.9f, z}, 0.05f)), NameList{"Fighter"});
        capsule.SetEnabled(false);
        Steps(1);
        EXPECT_TRUE(world.OverlapSphere({0, 5.9f, z}, 0.05f).empty());

        Vec3 probe;
        std::string expected;
        Reporter* triggerLog = nullptr;
        switch (c.next) {
            case Next::SameAgainMoved:
                fighter.GetTransform().SetPosition({3, 5, z});
                capsule.SetEnabled(true);
                probe = {3, 5.9f, z}, expected = "Fighter";
                break;
            case Next::SiblingElsewhere:
                Ball("1HEAD", {0, 1.5f, 0}, 0.25f, &fighter);
                probe = {0, 6.5f, z}, expected = "1HEAD";
                break;
            case Next::StaticElsewhere:
                Ball("Post", {-3, 5, z}, 0.25f);
                probe = {-3, 5, z}, expected = "Post";
                break;
            case Next::TriggerElsewhere: {
                SceneObject& other = Object("Other", {-3, 5, z});
                other.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
                SphereCollider& zone =
                    other.AddComponentWith<SphereCollider>([](SphereCollider& s) {
                        s.radius = 0.5f;
                        s.isTrigger = true;
                    });
                triggerLog = &other.AddComponent<Reporter>();
                // A ball of a static post inside it: a trigger pair needs a body on one side.
                Ball("Inside", {-3, 5.2f, z}, 0.1f);
                probe = {-3, 5.45f, z}, expected = zone.Name();
                break;
            }
        }
        Steps(2);
        EXPECT_EQ(Names(world.OverlapSphere(probe, 0.05f)), NameList{expected});
        // Nothing answers where the left collider was.
        if (c.next != Next::SiblingElsewhere) {
            EXPECT_TRUE(world.OverlapSphere({0, 5.9f, z}, 0.05f).empty());
        }
        if (triggerLog) {
            EXPECT_EQ(triggerLog->triggers, NameList{"enter Inside"});
        }
        engine.Destroy(fighter);
        Steps(1);
    }
}

// A body's record keeps the settings it last gave Bullet: a new body with the very same
// settings, taking that record, must still get them (gravity, mass) on its own Bullet body; a
// joint taking a left joint's record must hold its own bodies.
TEST_F(RecordReuseTest, ABodyAndAJointTakingLeftRecordsStartAsNewOnes) {
    auto makeBody = [&](const std::string& name, Vec3 at) -> Rigidbody& {
        SceneObject& o = Ball(name, at, 0.1f).GetObject();
        return o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.mass = 2; });
    };
    auto makeAnchor = [&](Vec3 at) -> Rigidbody& {
        SceneObject& o = Ball("Anchor", at, 0.1f).GetObject();
        return o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
    };
    Rigidbody& firstAnchor = makeAnchor({0, 10, 0});
    Rigidbody& first = makeBody("First", {0, 9, 0});
    first.GetObject().AddComponentWith<BallJoint>([&](BallJoint& j) {
        j.connectedBody = &firstAnchor;
        j.anchor = {0, 1, 0};
    });
    Steps(10);
    // The falling body's record is the last given back, so the next body takes it.
    engine.Destroy(firstAnchor.GetObject());
    Steps(1);
    engine.Destroy(first.GetObject());
    Steps(1);

    // Falls as a new body does, from where it is made.
    Rigidbody& second = makeBody("Second", {5, 20, 0});
    Steps(50);  // one second
    EXPECT_NEAR(second.Position().y, 20 - 0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(second.Position().x, 5, 1e-4f);

    // Hangs from its own anchor, a metre below it.
    Rigidbody& anchor = makeAnchor({-5, 10, 0});
    Rigidbody& bob = makeBody("Bob", {-5, 9, 0});
    BallJoint& joint = bob.GetObject().AddComponentWith<BallJoint>([&](BallJoint& j) {
        j.connectedBody = &anchor;
        j.anchor = {0, 1, 0};
    });
    Steps(50);
    EXPECT_TRUE(joint.IsJoined());
    EXPECT_NEAR((bob.Position() - anchor.Position()).Magnitude(), 1, 0.01f);
    EXPECT_NEAR(bob.Position().y, 9, 0.01f);
}

}  // namespace
}  // namespace physics_test
