#pragma once

#include <array>

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace Platform {

class Camera;

/// A 4 x 4 matrix in OpenGL's column-major layout (m[column * 4 + row]).
struct Mat4 {
    std::array<float, 16> m{};

    static Mat4 Identity();
    /// Translation, then rotation, then scale applied to a point (T * R * S).
    static Mat4 Placement(Vec3 position, Quat rotation, Vec3 scale);
    /// World to camera space: the inverse of the camera's placement (no scale).
    static Mat4 View(Vec3 position, Quat rotation);
    /// Camera space (x right, y up, z forward: our left-handed convention) to clip space, with
    /// a vertical field of view in degrees; near maps to depth -1, far to +1.
    static Mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);

    Mat4 operator*(const Mat4& o) const;
    /// The point's clip coordinates (x, y, z) and w.
    std::array<float, 4> Apply(Vec3 p) const;
    const float* Data() const { return m.data(); }
};

/// View-projection of a camera as it is placed now, with its field of view, clip planes and
/// aspect: the same projection as Camera::WorldToViewportPoint.
Mat4 CameraViewProjection(const Camera& camera);

}  // namespace Platform
