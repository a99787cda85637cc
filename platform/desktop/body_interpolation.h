#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/object.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace Platform {

class Engine;
class Rigidbody;
class SceneObject;

/// Where moving rigid bodies are drawn between physics steps. The simulation moves a body
/// only at its fixed steps (50 a second), the picture comes at its own rate (60 a second), so
/// drawn as they stand one frame in six would repeat the last. Every drawn frame in which steps
/// ran, the placement of each simulated dynamic body is kept beside the one kept the time
/// before; a drawing then shows each body (and what hangs below it) blended between the two
/// by how far the time has run into the next step: a step behind the simulation, moving every
/// frame. Drawing only: nothing in the scene is changed.
class BodyInterpolation {
public:
    /// Samples the bodies when steps ran since the last call and works out this drawing's
    /// placements. Call once per drawing, after the engine's frame.
    void Update(const Engine& engine);

    /// The drawn world placement of something whose world placement is `position`,
    /// `rotation`, moved with the nearest body on `object` or above it; unchanged when no
    /// body there is being blended.
    void Apply(const SceneObject& object, Vec3& position, Quat& rotation) const;

    /// A body that jumps further than this in one step was placed, not moved: it is drawn where
    /// it is at once.
    static constexpr float kTeleportPerStep = 1.0f;

private:
    struct Body {
        Handle<Rigidbody> body;
        Vec3 previous, current;
        Quat previousTurn, currentTurn;
        int64_t sampled = -1;  // the sample count it was last seen at
        // This drawing's shift: positions p are drawn at drawn + turn * (p - live).
        Vec3 live, drawn;
        Quat turn = Quat::Identity();
        bool blended = false;
    };
    std::unordered_map<const SceneObject*, Body> bodies_;
    int64_t lastStep_ = -1;
    int64_t samples_ = 0;
    int64_t stepsBetween_ = 1;  // physics steps between the last two samples
};

}  // namespace Platform
