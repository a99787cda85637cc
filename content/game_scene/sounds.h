#pragma once

#include "content/game_scene/scene_parts.h"

/// The sound player with its three slots (0 hit, 1 win, 2 bounce), each a source with a
/// synthesised clip, and the mute controller over the same sources.
void BuildSounds(Platform::Engine& engine, SceneParts& parts);
