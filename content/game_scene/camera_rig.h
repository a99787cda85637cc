#pragma once

#include "content/game_scene/scene_parts.h"

/// The main camera (tagged "MainCamera") in front of the arena, with the shaker that the
/// knock-out stresses. The shaker sits on the camera under a fixed rig.
void BuildCamera(Platform::Engine& engine, SceneParts& parts);
