#pragma once

#include <string_view>

#include "platform/scene/engine.h"

/// A scene of every kind of thing the front end draws, with known colours and names, for the
/// desktop build's screenshot tests and for a look at the renderer: a red box, a blue sphere, a
/// yellow capsule and a small jointed body (one part in its hit material) on green ground under
/// a sky with fog; fire and confetti; a floating "-3"; a canvas with a title panel, a button
/// that paints the box purple and counts its clicks, a slider that turns the box, a toggle that
/// shows the sphere; and a debug window drawn by the immediate-mode GUI.
inline constexpr std::string_view kShowcaseSceneName = "Showcase";

/// Adds the showcase scene to the engine's build list.
void RegisterShowcaseScene(Platform::Engine& engine);
