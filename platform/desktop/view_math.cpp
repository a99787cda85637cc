/*
 * Builds the 4 x 4 matrices that place objects and project them through a camera.
 * CameraViewProjection joins a view and a perspective matrix into one, and Apply runs a point
 * through a matrix without dividing by w. Points are treated as columns, so in a product the
 * right-hand matrix acts first.
 */
#include "platform/desktop/view_math.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace Platform {

Mat4 Mat4::Identity() {
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
}

Mat4 Mat4::Placement(Vec3 position, Quat rotation, Vec3 scale) {
    const Vec3 ax = rotation * Vec3{1, 0, 0};
    const Vec3 ay = rotation * Vec3{0, 1, 0};
    const Vec3 az = rotation * Vec3{0, 0, 1};
    Mat4 r;
    // Each line here is one column: a rotated axis stretched by its own scale, then the position.
    // Scaling therefore happens along the object's own axes, before the rotation.
    r.m = {ax.x * scale.x, ax.y * scale.x, ax.z * scale.x, 0,  //
           ay.x * scale.y, ay.y * scale.y, ay.z * scale.y, 0,  //
           az.x * scale.z, az.y * scale.z, az.z * scale.z, 0,  //
           position.x,     position.y,     position.z,     1};
    return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
    // The inverse rotation's axes are the rows of the rotation.
    const Vec3 ax = rotation * Vec3{1, 0, 0};
    const Vec3 ay = rotation * Vec3{0, 1, 0};
    const Vec3 az = rotation * Vec3{0, 0, 1};
    Mat4 r;
    // The last column is the position measured along the camera's axes and negated, so the
    // camera's own position maps to the origin.
    r.m = {ax.x,
           ay.x,
           az.x,
           0,  //
           ax.y,
           ay.y,
           az.y,
           0,  //
           ax.z,
           ay.z,
           az.z,
           0,  //
           -Vec3::Dot(ax, position),
           -Vec3::Dot(ay, position),
           -Vec3::Dot(az, position),
           1};
    return r;
}

Mat4 Mat4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fovDegrees * 0.5f * Mathf::Deg2Rad);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // w = z (the camera looks along +z), so depth grows away from the camera.
    r.m[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.m[11] = 1;
    // With near 1 and far 3, m[10] is 2 and m[14] is -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
    // 3 / 3 = 1. Equal planes would divide by zero.
    r.m[14] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

std::array<float, 4> Mat4::Apply(Vec3 p) const {
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
    return out;
}

Mat4 CameraViewProjection(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    return Mat4::Perspective(camera.fieldOfView, camera.Aspect(), camera.nearClipPlane,
                             camera.farClipPlane) *
           Mat4::View(t.Position(), t.Rotation());
}

}  // namespace Platform
