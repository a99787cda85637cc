#pragma once

#include "platform/physics/collider.h"

namespace Platform {

/// A box centred on `center`, aligned with its object's axes.
class BoxCollider : public Collider {
public:
    /// Full edge lengths in the object's local units.
    Vec3 size = Vec3::One();

    ColliderShape Shape() const override;
};

}  // namespace Platform
