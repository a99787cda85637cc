#include "platform/scene/time.h"

#include <cassert>

namespace Platform {

void Time::SetFixedDeltaTime(float seconds) {
    assert(seconds > 0 && "the physics step must have a length");
    if (seconds > 0) fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
    assert(scale >= 0 && "time does not run backwards");
    timeScale_ = scale < 0 ? 0 : scale;
}

}  // namespace Platform
