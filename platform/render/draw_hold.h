#pragma once

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/engine_system.h"

namespace Platform {

/// Asks the front end to hold the outlined meshes (the fighters) where they are drawn for a
/// moment, an impact frame: drawing only, the simulation runs on and the picture catches up
/// when the hold ends. Obtained with `engine.System<DrawHold>()`; headless nothing reads it.
class DrawHold : public EngineSystem {
public:
    explicit DrawHold(Engine& engine) : engine_(engine) {}

    /// Holds for `seconds` of unscaled time from now; a longer hold already running stays.
    void Hold(double seconds) { until_ = std::max(until_, Now() + seconds); }
    bool Holding() const { return Now() < until_; }

private:
    double Now() const { return engine_.GetTime().UnscaledTimeSinceStart(); }

    Engine& engine_;
    double until_ = -1;
};

}  // namespace Platform
