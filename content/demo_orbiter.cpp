/*
 * Works out the place on the ellipse afresh from the fixed time instead of adding steps, so
 * rounding errors do not pile up.
 */
#include "content/demo_orbiter.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/scene/time.h"

void DemoOrbiter::FixedUpdate() {
    const double degrees = phase + speed * GetTime().FixedTime();
    const double radians = degrees * Platform::Mathf::Deg2Rad;
    GetTransform().SetPosition({centre.x + radius.x * static_cast<float>(std::cos(radians)),
                                centre.y,
                                centre.z + radius.y * static_cast<float>(std::sin(radians))});
}
