#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace Vorn {

/// A placement: a world position and a rotation.
struct Coordinate {
    Platform::Vec3 position;
    Platform::Quat rotation;

    Coordinate() = default;
    Coordinate(Platform::Vec3 at, Platform::Quat turn) : position(at), rotation(turn) {}
};

}  // namespace Vorn
