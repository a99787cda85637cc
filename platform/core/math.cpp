/*
 * Implements the angle, vector and quaternion operations that need square roots, trigonometry or
 * case handling. Callers pass and receive degrees; radians exist only around the trigonometric
 * calls. Lengths near zero are caught before dividing and give a zero vector or the identity.
 * Euler composes AngleAxis turns with the quaternion product, and EulerAngles reads the same order
 * back from matrix entries.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace Platform {

float Mathf::Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -30 stays -30 here and becomes 330.
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative number rounds up to exactly 360.
    if (r >= 360.0f) r = 0;
    return r;
}

float Mathf::DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Vec2 Vec2::Normalized() const {
    float m = Magnitude();
    return m > 1e-8f ? *this / m : Vec2{};
}

Vec3 Vec3::Normalized() const {
    float m = Magnitude();
    return m > 1e-8f ? *this / m : Vec3{};
}

float Vec3::Angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

// The product applies `o` first and then this rotation.
Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // For a unit quaternion this equals q * v * inverse(q) with fewer multiplications. A 90 degree
    // turn about up takes forward to right.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // Half the angle is stored because rotating a vector applies the quaternion on both sides.
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // Z first, then X, then Y, each about the world axes.
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) *
           AngleAxis(d.z, Vec3::Forward());
}

Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    // Rotation matrix entries of q = Ry * Rx * Rz.
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    // m12 is minus the sine of the pitch; rounding must not take it outside asin's domain.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sx);
    // Within about 0.26 degrees of a 90 degree pitch, the entries used below shrink towards zero
    // and no longer fix yaw and roll.
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2 * (q.x * q.z + q.w * q.y);
        float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float m10 = 2 * (q.x * q.y + q.w * q.z);
        float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        // Both arguments carry the same factor, the cosine of the pitch, which cancels in atan2;
        // the roll works likewise.
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll share an axis, put it all in yaw.
        float m20 = 2 * (q.x * q.z - q.w * q.y);
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
            Mathf::Repeat360(ez * Mathf::Rad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() < 1e-12f) {
        // Forward parallel to up: any right axis will do.
        r = Vec3::Cross(Vec3::Forward(), f).Normalized();
        // Reached when f lies along the z axis, to which x is perpendicular.
        if (r.SqrMagnitude() < 1e-12f) r = Vec3::Right();
    }
    // f and r are perpendicular unit vectors, so u needs no normalizing.
    Vec3 u = Vec3::Cross(f, r);
    // Matrix columns r, u, f to quaternion.
    float m00 = r.x, m11 = u.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component known to be large, to keep precision. Facing
    // backwards gives a trace of -1 with m11 largest, so s is 4 and y is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    if (d < -0.999999f) {
        // For opposite directions the cross product vanishes, so any axis perpendicular to a
        // serves; Right fails when a lies along x, and Up then replaces it.
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // The cross product and 1 + d are the sine and cosine of the half angle times a common factor.
    // At 90 degrees both have length 1 and normalize to 0.7071.
    return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; negating one picks the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // The sine used as divisor below nears zero for close rotations, so they are blended linearly.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(std::min(d, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value makes q and -q count as equal. The dot product is the cosine of half the
    // angle, hence the doubling below.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

}  // namespace Platform
