#pragma once

#include "content/game_scene/scene_parts.h"

/// The effects: the two blood templates and the firework template (the game spawns them through
/// the pool; each copy goes back to it once played), the confetti (hides itself once played),
/// each fighter's victory fire and its floating damage text with the pop-up clip.
void BuildEffects(Platform::Engine& engine, SceneParts& parts);
/// The object pool (PoolStandart with its instantiator and the PC facade) the effects' copies
/// come from and return to, filled when the scene starts with as many copies of each as are
/// out at once (a PoolSetter); it lives across scene loads, its queued copies with it.
void BuildPool(Platform::Engine& engine, const SceneParts& parts);
