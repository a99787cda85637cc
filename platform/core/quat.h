#pragma once

#include "platform/core/vec.h"

namespace Platform {

/// A unit rotation quaternion. Euler angles are degrees applied in the order Z, then X, then Y
/// (roll, pitch, yaw about the world axes), and are read back in [0, 360).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// The rotation whose forward (+z) is `forward` and whose up is as near `up` as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    /// The shortest rotation taking direction `from` onto direction `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);
    /// Along the shortest arc; `t` clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    /// The same with `t` beyond [0, 1] continuing the arc (eases that overshoot).
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle between two rotations in degrees [0, 180].
    static float Angle(Quat a, Quat b);

    /// Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    Quat Normalized() const;

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    bool operator==(const Quat&) const = default;
};

}  // namespace Platform
