#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/core/vec.h"

namespace Platform {

class Transform;

/// Three curves for the components of a vector; an empty curve leaves its component alone.
struct Vec3Curve {
    AnimationCurve x, y, z;

    /// Straight lines from `from` at time0 to `to` at time1 on all three components.
    static Vec3Curve Linear(float time0, Vec3 from, float time1, Vec3 to);
    bool Empty() const { return x.Empty() && y.Empty() && z.Empty(); }
};

enum class WrapMode {
    Once,  ///< stops at the end, holding the last pose
    Loop,  ///< starts over at the end
};

/// A named moment of a clip; the player that plays the clip invokes its callbacks of that name.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

/// Keyframed motion of one object's local placement over `length` seconds, or just a span of
/// time when no curve is set. Clips are assets, shared between players.
struct AnimationClip {
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    Vec3Curve localPosition;
    /// Local Euler angles in degrees (the scene's Z, X, Y order).
    Vec3Curve localEulerAngles;
    Vec3Curve localScale;
    std::vector<AnimationEvent> events;

    /// Sets the animated components of `target` to their values at `time`.
    void Sample(Transform& target, float time) const;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace Platform
