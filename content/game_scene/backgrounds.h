#pragma once

#include "content/game_scene/scene_parts.h"

/// The floor that catches what falls, and the interchangeable background sets (ground and
/// props) whose sky, fog colour and fog distance the game manager applies. The first set is
/// shown, with its sky and fog, until the first restart draws one.
void BuildBackgrounds(Platform::Engine& engine, SceneParts& parts);
