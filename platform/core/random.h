#pragma once

#include <cstdint>

#include "platform/core/vec.h"

namespace Platform {

/// A seedable uniform random source (PCG32). The same seed gives the same sequence on every
/// machine: no standard distribution (whose output differs between libraries) is used.
class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(uint64_t seed);
    /// Integer in [a, b); a when a == b. When a > b the roles swap: a value in (b, a].
    int Range(int a, int b);
    /// Float in [a, b] (either order).
    float Range(float a, float b);
    /// Float in [0, 1].
    float Value();
    /// A point inside the unit sphere (rejection sampled, so uniform in volume).
    Vec3 InsideUnitSphere();
    uint32_t NextU32();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace Platform
