#pragma once

#include <initializer_list>
#include <vector>

namespace Platform {

/// One key of a curve: its time, its value and the slopes (value per unit of time) with which
/// the curve arrives at it and leaves it. An infinite tangent makes the segment a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A keyframed float curve evaluated by cubic Hermite interpolation between neighbouring keys.
/// Outside its keys it holds the first or last value; without keys it is 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; a key at the time of an earlier one is dropped.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// A straight line through two keys.
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    /// Two keys with flat tangents: an S-shaped ease between them.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    /// Inserts in time order and returns the key's index; -1 (nothing added) when a key at that
    /// time exists.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    bool Empty() const { return keys_.empty(); }

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Platform
