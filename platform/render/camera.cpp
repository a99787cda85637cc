/*
 * Converts points between world, viewport and screen space for a perspective camera, and picks the
 * main camera. The screen conversions go through the viewport ones and only scale by the pixel
 * size. Both directions size the view rectangle at the point's depth from the field of view and
 * aspect.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"

namespace Platform {

namespace {
// Keeps the projection finite for points in the camera's own plane.
constexpr float kMinDepth = 1e-6f;
}  // namespace

float Camera::Aspect() const {
    if (aspect_) return *aspect_;
    Vec2 size = PixelSize();
    return size.x / size.y;
}

void Camera::SetAspect(float aspect) {
    // Written as a negation so that NaN is refused too.
    if (!(aspect > 0)) {
        Log::Error("Camera aspect must be positive, got " + std::to_string(aspect));
        return;
    }
    aspect_ = aspect;
}

Vec2 Camera::PixelSize() const {
    return GetEngine().System<Screen>().Size();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    Vec3 local = Quat::Inverse(t.Rotation()) * (world - t.Position());
    float depth = local.z;
    // Only the divisor is kept away from zero, with its sign preserved; the returned z is the real
    // depth.
    if (std::fabs(depth) < kMinDepth) depth = depth < 0 ? -kMinDepth : kMinDepth;
    float halfHeight = depth * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * Aspect();
    // At 60 degrees and depth 10 the half height is about 5.77, so a local y of 5.77 maps to 1 and
    // 0 maps to 0.5.
    return {(local.x / halfWidth + 1) * 0.5f, (local.y / halfHeight + 1) * 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = GetTransform();
    float depth = viewport.z;
    float halfHeight = depth * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * Aspect();
    Vec3 local{(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, depth};
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Vec2 size = PixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 size = PixelSize();
    return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

Camera* Camera::Main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->GetObject().CompareTag(kMainCameraTag)) return c;
        // Kept as a fallback while the search for a tagged camera goes on.
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::Main() {
    return Main(Engine::Current());
}

}  // namespace Platform
