/*
 * A plain colour value whose constants and helpers work in constant expressions; nothing here
 * clamps, so keeping channels in range is up to the caller.
 */
#pragma once

namespace Platform {

/// An RGBA colour, each channel a float in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 8-bit channels.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // The float divisor avoids integer division: 51 gives 0.2 and 255 gives exactly 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Alpha is blended like the other channels. A t outside [0, 1] extrapolates: from 0 to 1 at t
    // = 1.5 gives 1.5.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Platform
