/*
 * Passes the capsule's fields on unchecked; BuildShape clamps the axis and the cylinder length.
 */
#include "platform/physics/capsule_collider.h"

namespace Platform {

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace Platform
