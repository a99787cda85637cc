#pragma once

#include "platform/physics/collider.h"

namespace Platform {

/// A sphere centred on `center`; the object's largest scale axis scales its radius.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape Shape() const override;
};

}  // namespace Platform
