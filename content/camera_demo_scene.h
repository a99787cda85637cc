#pragma once

#include <string_view>

#include "platform/scene/engine.h"

/// A scene of the group camera: three runners circle the ground while the camera rig follows
/// them, and a scout flies far out and back; while it is off screen an arrow at the screen edge
/// points at it. A beacon spins on a rotator. It logs where the rig and the arrow are every
/// second.
inline constexpr std::string_view kCameraDemoSceneName = "CameraDemo";

/// Adds the camera demo scene to the engine's build list.
void RegisterCameraDemoScene(Platform::Engine& engine);
