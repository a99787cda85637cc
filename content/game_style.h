#pragma once

#include "platform/animation/effect_style.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_style.h"

/// The game's look as the front end is told it: its button skin (chunky, outlined in a deep
/// navy, squashing when held) and its fireworks' and confetti's colours.
namespace GameStyle {

Platform::UiStyle Ui();
Platform::EffectStyle Effects();

/// Sets both on `engine` for every scene it loads.
void Apply(Platform::Engine& engine);

}  // namespace GameStyle
