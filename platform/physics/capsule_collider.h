#pragma once

#include "platform/physics/collider.h"

namespace Platform {

/// A capsule centred on `center` along one of its object's axes.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    /// Full length along the axis, both caps included; never less than the diameter.
    float height = 2;
    /// Axis index: 0 = x, 1 = y, 2 = z.
    int direction = 1;

    ColliderShape Shape() const override;
};

}  // namespace Platform
