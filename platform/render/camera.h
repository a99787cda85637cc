#pragma once

#include <optional>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace Platform {

class Engine;

/// A perspective camera looking along its object's forward (+z), with +y up and +x right on
/// screen. Screen points are pixels from the bottom-left corner of the Screen, with z the
/// distance in world units in front of the camera; viewport points are the same in [0, 1].
class Camera : public Component {
public:
    /// The tag that makes a camera the main one.
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Drawn where no sky material is set.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    /// Width over height: the screen's unless set.
    float Aspect() const;
    /// Fixes the aspect (positive); ResetAspect follows the screen again.
    void SetAspect(float aspect);
    void ResetAspect() { aspect_.reset(); }
    /// The screen's size in pixels.
    Vec2 PixelSize() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// Pixels, z the depth in front of the camera. A point behind the camera gets a negative z
    /// and a mirrored position; one in the camera's plane lands far off screen.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point at pixel (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    /// The first active, enabled camera tagged "MainCamera", else the first active, enabled
    /// camera; null when there is none.
    static Camera* Main(const Engine& engine);
    /// The same in the current engine.
    static Camera* Main();

private:
    std::optional<float> aspect_;
};

}  // namespace Platform
