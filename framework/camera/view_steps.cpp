/*
 * Supplies the stateless arithmetic for clamping and for smoothed or constant-speed movement; the
 * caller keeps the spring's velocity.
 */
#include "framework/camera/view_steps.h"

#include <algorithm>

namespace Vorn {

namespace {
constexpr float kMinSmoothTime = 1e-4f;
}  // namespace

float ClampLowFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

Platform::Vec3 SmoothDamp(Platform::Vec3 current, Platform::Vec3 target, Platform::Vec3& velocity,
                          float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(kMinSmoothTime, smoothTime);
    const float x = omega * deltaTime;
    // Approximates exp(-x) without an exponential and stays between 0 and 1 for any non-negative
    // x. With a smoothing time of 0.3 and a step of 0.02, x is about 0.133 and k about 0.875.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Platform::Vec3 change = current - target;
    const Platform::Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * k;
    Platform::Vec3 next = target + (change + temp) * k;
    // Passed the target: the spring never overshoots, so stop on it.
    if (Platform::Vec3::Dot(target - current, next - target) > 0) {
        next = target;
        velocity = Platform::Vec3::Zero();
    }
    return next;
}

Platform::Vec3 MoveTowards(Platform::Vec3 current, Platform::Vec3 target, float maxDistanceDelta) {
    const Platform::Vec3 toTarget = target - current;
    const float distance = toTarget.Magnitude();
    // The zero test matters when maxDistanceDelta is negative: it keeps the division below from
    // dividing by zero.
    if (distance <= maxDistanceDelta || distance == 0) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

}  // namespace Vorn
