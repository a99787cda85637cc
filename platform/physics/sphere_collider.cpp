/*
 * Describes the collider as a sphere with its current, unscaled radius.
 */
#include "platform/physics/sphere_collider.h"

namespace Platform {

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

}  // namespace Platform
