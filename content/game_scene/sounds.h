#pragma once

#include "content/game_scene/scene_parts.h"

/// The sound player with its three slots (0 hit, 1 win, 2 bounce), each a source with a
/// synthesised clip; the sounds of the scene's feel components (blows, the interface, the
/// music loops) beside them; and the mute controller over all of them.
void BuildSounds(Platform::Engine& engine, SceneParts& parts);
