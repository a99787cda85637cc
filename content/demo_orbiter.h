#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"

/// Moves its object on an ellipse around `centre` on the ground, every physics step, so that
/// cameras and zones see it where the physics does.
class DemoOrbiter : public Platform::Component {
public:
    Platform::Vec3 centre;
    /// Half-axes along x and z.
    Platform::Vec2 radius{10, 10};
    /// Degrees per second.
    float speed = 45;
    /// Degrees at the start.
    float phase = 0;

protected:
    void FixedUpdate() override;
};
