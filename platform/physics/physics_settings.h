#pragma once

#include "platform/core/vec.h"

namespace Platform {

/// The global physics settings of one engine, read at the start of every physics step.
struct PhysicsSettings {
    /// Acceleration of every body that uses gravity, in m/s².
    Vec3 gravity{0, -9.81f, 0};
};

}  // namespace Platform
