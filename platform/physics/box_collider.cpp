/*
 * Describes the box by its unscaled size; BuildShape applies the scale.
 */
#include "platform/physics/box_collider.h"

namespace Platform {

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}

}  // namespace Platform
