#pragma once

namespace Vorn {

/// How a target pointer's arrow reaches its place at the screen edge.
enum class PointerAnimationType {
    /// Placed there at once.
    none = 0,
    /// Moved there at a fixed speed.
    moveTowards = 1,
};

}  // namespace Vorn
