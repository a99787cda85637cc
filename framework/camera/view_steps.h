#pragma once

#include "platform/core/vec.h"

namespace Vorn {

/// `lo` when v < lo, else `hi` when v > hi, else v. Unlike a min/max clamp it checks the lower
/// bound first, so when lo > hi (a view wider than its rectangle) a value below lo yields lo.
float ClampLowFirst(float v, float lo, float hi);

/// One step of the critically damped spring (Game Programming Gems 4, ch. 1.10) from `current`
/// towards `target`: no speed limit, `velocity` carried between steps. A step that would pass
/// the target stops on it with a velocity of zero. A smoothing time below 1e-4 s counts as
/// 1e-4 s, so that a zero setting snaps instead of giving NaN.
Platform::Vec3 SmoothDamp(Platform::Vec3 current, Platform::Vec3 target, Platform::Vec3& velocity,
                          float smoothTime, float deltaTime);

/// `current` moved in a straight line towards `target` by at most `maxDistanceDelta`, stopping
/// exactly on it.
Platform::Vec3 MoveTowards(Platform::Vec3 current, Platform::Vec3 target, float maxDistanceDelta);

}  // namespace Vorn
