#pragma once

#include <string_view>

#include "platform/scene/engine.h"

/// A scene that puts the reusable components to use: a hero patrols through a zone that fires
/// an event hook and over a pickup that gives it a two-second bonus, under the frame-rate
/// window, with a joystick that can steer the hero.
inline constexpr std::string_view kComponentsDemoSceneName = "Components";

/// Builds the scene into the engine (the builder of kComponentsDemoSceneName).
void BuildComponentsDemoScene(Platform::Engine& engine);
