#pragma once

#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Spins the rigid body on its object at a constant rate about an axis of the body's own
/// frame, as a physics-driven rotation (so a kinematic body pushes what it meets).
class Rotator : public Platform::Component {
public:
    /// The axis in the body's own frame.
    Platform::Vec3 rotateVector{0, 1, 0};
    /// Degrees per second.
    float rotateSpeed = 1;
    /// The rigid body on the same object, found on creation.
    Platform::Handle<Platform::Rigidbody> rb;

    void SetRotateVector(Platform::Vec3 rotateDir) { rotateVector = rotateDir; }
    void SetRotateSpeed(float speed) { rotateSpeed = speed; }

protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace Vorn
