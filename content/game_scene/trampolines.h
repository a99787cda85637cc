#pragma once

#include "content/game_scene/scene_parts.h"

/// A trampoline under each fighter, tilted towards the centre, with its bed collider and the
/// Trampoline component on the same object.
void BuildTrampolines(Platform::Engine& engine, SceneParts& parts);
