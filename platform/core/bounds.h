#pragma once

#include "platform/core/vec.h"

namespace Platform {

/// An axis-aligned box: its center and its extents (half its size on each axis).
struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Bounds() = default;
    /// A box of full edge lengths `size` around `center`.
    constexpr Bounds(Vec3 middle, Vec3 size) : center(middle), extents(size * 0.5f) {}

    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    /// Faces included.
    constexpr bool Contains(Vec3 p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Platform
