/*
 * Plain value types for 2D and 3D float arithmetic, passed and returned by value. The operators
 * build new vectors, and the compound assignments and distances are written in terms of them, so
 * each formula stands in one place. Nothing is clamped or checked for zero here.
 */
#pragma once

#include <cmath>

namespace Platform {

/// A 2D vector of 32-bit floats (screen pixels, UI sizes).
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Dividing by zero gives infinite or NaN components.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Exact comparison of each component, with no tolerance: results that differ by rounding are
    // unequal, and a NaN equals nothing.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const;
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

/// A 3D vector of 32-bit floats. World units are metres; +y is up.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    // The axes fit the cross product below: Cross(Right(), Up()) is Forward().
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing lengths; the limit must be squared too, so 25 for
    // a length of 5.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// The unit vector in this direction; the zero vector stays zero.
    Vec3 Normalized() const;

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs and zero when they are parallel. Swapping the arguments flips
    // the sign.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    // `t` is not clamped: from x = 0 to x = 10, a `t` of 1.5 gives 15.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    /// Unsigned angle between two directions, in degrees [0, 180].
    static float Angle(Vec3 a, Vec3 b);
};

// A free function, since a member operator would need the vector on the left.
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace Platform
