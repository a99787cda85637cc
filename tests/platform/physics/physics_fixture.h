/*
 * Gives the physics tests a running engine, short builders for objects with colliders, and a
 * component that records what the callbacks report. A test builds its scene through the helpers,
 * advances it with a number of frames, then reads the bodies or the recorded lists. Nothing moves
 * until frames are run, and the engine and its scene last for one test.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"

namespace physics_test {

using namespace Platform;

/// Records every contact and trigger report its object receives.
class Reporter : public Component {
public:
    struct Contact {
        std::string thisCollider, otherCollider, otherObject;
        // Null when the other side has no body. It is a plain pointer, unlike the names, which are
        // copied, so don't follow it once that body is destroyed.
        Rigidbody* otherBody;
        Vec3 point, normal;
        size_t count;
        /// World position of the own collider's object when the report came.
        Vec3 thisPosition;
    };
    std::vector<Contact> contacts;
    std::vector<std::string> triggers;  // "enter X" / "exit X"
    std::function<void(const Collision&)> onContact;
    std::function<void(Collider&)> onTrigger;

protected:
    void OnCollisionEnter(const Collision& c) override {
        // Only the first contact point is kept in detail, with the total in count. The list must
        // not be empty here, as front() on an empty vector is undefined.
        const ContactPoint& first = c.contacts.front();
        contacts.push_back({first.thisCollider->Name(), first.otherCollider->Name(),
                            c.object->Name(), c.rigidbody, first.point, first.normal,
                            c.contacts.size(), first.thisCollider->GetTransform().Position()});
        // The record is stored first, so a callback already finds this report at the back of
        // contacts.
        if (onContact) onContact(c);
    }
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back("enter " + other.Name());
        if (onTrigger) onTrigger(other);
    }
    void OnTriggerExit(Collider& other) override { triggers.push_back("exit " + other.Name()); }
};

/// One physics step per frame, 0.02 s each.
class PhysicsTest : public ::testing::Test {
protected:
    // Has to stay declared before world, which is initialised from it; members are built in order
    // of declaration.
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    PhysicsWorld& world = engine.System<PhysicsWorld>();

    // The position is local to the parent when there is one and a world position otherwise. A
    // child at {0.3, 0, 0} under a parent at {0, 5, 0} thus lands at {0.3, 5, 0} if the parent is
    // neither rotated nor scaled.
    SceneObject& Object(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = engine.CreateObject(name, parent);
        if (parent)
            o.GetTransform().SetLocalPosition(position);
        else
            o.GetTransform().SetPosition(position);
        return o;
    }
    BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size,
                     SceneObject* parent = nullptr) {
        SceneObject& o = Object(name, position, parent);
        return o.AddComponentWith<BoxCollider>([&](BoxCollider& b) { b.size = size; });
    }
    SphereCollider& Ball(const std::string& name, Vec3 position, float radius,
                         SceneObject* parent = nullptr) {
        SceneObject& o = Object(name, position, parent);
        return o.AddComponentWith<SphereCollider>([&](SphereCollider& s) { s.radius = radius; });
    }
    /// The static floor: its top face at y = 0.
    BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    void Steps(int n) { engine.RunFrames(n); }
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace physics_test
