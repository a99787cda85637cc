#pragma once

#include <string_view>

#include "platform/scene/engine.h"

/// The fight scene: two fighters on trampolines, their ragdolls and the dance model, the
/// background sets, the camera, the menus, shop, in-fight UI and end screens, the sounds and
/// effects, and the game manager over them.
inline constexpr std::string_view kGameSceneName = "Game";

/// Adds the game scene to the engine's build list.
void RegisterGameScene(Platform::Engine& engine);

/// Builds the game scene into the current world (what loading it runs).
void BuildGameScene(Platform::Engine& engine);
