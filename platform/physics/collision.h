#pragma once

#include <vector>

#include "platform/core/vec.h"

namespace Platform {

class Collider;
class Rigidbody;
class SceneObject;

/// One point where two colliders touch, seen from the side that receives the report.
struct ContactPoint {
    /// World point on the surface of `thisCollider`.
    Vec3 point;
    /// Unit world direction from the other collider towards this one.
    Vec3 normal;
    /// Signed distance between the surfaces: zero when touching, negative when penetrating.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A contact begin, as handed to OnCollisionEnter. Transient: the pointers are valid during the
/// hook only; keep handles to anything needed later.
struct Collision {
    /// The other body, or null when the other side is a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The other side's object: the object of its rigid body, or of the static collider.
    SceneObject* object = nullptr;
    /// The other collider of the first contact.
    Collider* collider = nullptr;
    /// The touching points of the collider pairs that began to touch in this step; never empty.
    std::vector<ContactPoint> contacts;
};

}  // namespace Platform
