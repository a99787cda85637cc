#include "platform/scene/time.h"

#include <string>

#include "platform/core/log.h"

namespace Platform {

void Time::SetFixedDeltaTime(double seconds) {
    // A zero or negative step would make the physics loop spin without advancing.
    if (!(seconds > 0)) {
        Log::Error("Physics step length must be positive, got " + std::to_string(seconds));
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
    // Time does not run backwards: a negative scale pauses.
    timeScale_ = scale > 0 ? scale : 0;
}

}  // namespace Platform
