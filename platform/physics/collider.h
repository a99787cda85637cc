#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace Platform {

class Rigidbody;
namespace PhysicsDetail {
struct ColliderRecord;
}

/// The geometry a collider asks for, in its object's local units (before the object's scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    /// Box: full edge lengths.
    Vec3 size;
    /// Sphere and capsule: radius.
    float radius = 0;
    /// Capsule: full length along its axis, caps included.
    float height = 0;
    /// Capsule: axis index, 0 = x, 1 = y, 2 = z.
    int direction = 1;
    bool operator==(const ColliderShape&) const = default;
};

/// Base of the collider components. A collider takes part in the physics while it is enabled
/// and its object is active. The colliders of an object and of its children without a rigid
/// body of their own make up the body of the nearest rigid body above them (one compound
/// body); colliders with no rigid body above them are static. A trigger collider stops
/// nothing and reports the colliders inside it instead. Its fields are read at every physics
/// step, so they may be changed at any time.
class Collider : public Component {
public:
    Collider() = default;
    /// Copies the settings, not the simulation state.
    Collider(const Collider& other);

    /// Reports overlaps (OnTriggerEnter / OnTriggerExit) instead of blocking.
    bool isTrigger = false;
    /// Offset of the shape from the object's origin, in the object's local units.
    Vec3 center;

    /// The rigid body this collider belongs to, or null when it is static.
    Rigidbody* AttachedRigidbody() const;
    /// The shape to build, from the subclass's fields.
    virtual ColliderShape Shape() const = 0;

protected:
    // Joining and leaving the simulation; final so that no subclass can skip it.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    PhysicsDetail::ColliderRecord* record_ = nullptr;
};

}  // namespace Platform
