#pragma once

#include "content/game_scene/scene_parts.h"

/// The player's victory dance model: the body without colliders under a spot in front of the
/// arena, bobbing while shown. Hidden until the win sequence puts it where the player was.
void BuildDanceModel(Platform::Engine& engine, SceneParts& parts);
