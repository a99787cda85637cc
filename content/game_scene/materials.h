#pragma once

#include "content/game_scene/scene_parts.h"

/// Makes the body, look and sky materials of the scene.
void BuildMaterials(SceneMaterials& materials);
