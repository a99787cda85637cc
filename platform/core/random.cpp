/*
 * Every draw goes through NextU32, which advances one shared state, so the order of calls decides
 * the values.
 */
#include "platform/core/random.h"

namespace Platform {

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot; the mask avoids an undefined shift by 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    bool swapped = a > b;
    // Range(5, 2) gives lo 3 and span 3, so 3 to 5.
    int64_t lo = swapped ? int64_t(b) + 1 : a;
    int64_t span = swapped ? int64_t(a) - b : int64_t(b) - a;
    // Rejection keeps every value equally likely.
    auto bound = static_cast<uint64_t>(span);
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % bound);
    uint64_t r;
    do {
        r = NextU32();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % bound));
}

float Random::Value() {
    return static_cast<float>(NextU32() / 4294967295.0);
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // About 52% of the cube's points pass, so two tries are typical.
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace Platform
