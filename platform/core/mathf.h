/*
 * Angle constants and small scalar helpers, inline except for the two angle-wrapping functions.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Platform::Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

// The upper limit is applied last, so it wins if lo exceeds hi.
inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Lerp(10, 20, 1.5) stops at 20, where LerpUnclamped gives 25.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// `v` wrapped into [0, 360).
float Repeat360(float degrees);
/// Shortest signed difference from `a` to `b` in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// The tolerance is absolute, so it does not grow with the operands.
inline bool Approximately(float a, float b, float eps = 1e-5f) {
    return std::fabs(a - b) <= eps;
}

}  // namespace Platform::Mathf
