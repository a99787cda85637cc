#pragma once

#include "content/game_scene/scene_parts.h"

/// The effects: the two blood templates and the firework template (each copy removes itself
/// once played), the confetti (hides itself once played), each fighter's victory fire and its
/// floating damage text with the pop-up clip.
void BuildEffects(Platform::Engine& engine, SceneParts& parts);
