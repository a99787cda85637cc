#pragma once

#include <string_view>

#include "platform/scene/engine.h"

/// The scene the loading scene opens until the fight scene exists: two bouncing markers.
inline constexpr std::string_view kDemoSceneName = "Demo";

/// Adds the demo scene to the engine's build list.
void RegisterDemoScene(Platform::Engine& engine);
