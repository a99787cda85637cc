#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/scene/engine_system.h"

namespace Platform {

class Engine;

/// How the front end shows the particle effects that the engine only times, set by the game:
/// particles emitted at a steady rate from the effect's object; a firework (a single shot of
/// glowing sparks) bursts into a round shell with a flash. Colours vary around the effect's
/// start colour: half of the flakes (confetti) and of the fireworks take one of their palette's
/// colours instead, when it has any.
struct EffectStyle {
    float rate = 60;             // particles a second while emitting
    float speed = 3;             // world units a second at birth
    float gravity = 6;           // pull of a burst, units a second squared
    float size = 0.26f;          // at birth, before the object's scale
    float lifeWhenUnset = 0.6f;  // seconds, for an effect whose particles live no time
    /// A firework: a shell of sparks, larger and more of them than the other effects.
    float burstDensity = 3;     // sparks for each particle of `rate`
    float burstSpeed = 12;      // units a second at birth
    float burstDrag = 2.5f;     // how fast the air slows them, per second
    float burstGravity = 1.5f;  // a gentle sinking
    float burstSize = 2.4f;     // times `size`
    float burstCore = 0.32f;    // the solid spark in each glow, times the glow's size
    float burstFlashSize = 9;   // times `size`
    float burstFlashSeconds = 0.15f;
    /// The colours a flake or a firework may take besides the effect's own.
    std::vector<Color> flakePalette;
    std::vector<Color> burstPalette;
};

/// The game's effect style; obtained with `engine.System<EffectLooks>()`. Headless nothing
/// reads it.
class EffectLooks : public EngineSystem {
public:
    explicit EffectLooks(Engine&) {}

    EffectStyle style;
};

}  // namespace Platform
