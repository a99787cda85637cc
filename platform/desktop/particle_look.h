#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/particle_system.h"
#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace Platform {

/// One particle to draw: a camera-facing sprite of `size` world units in its effect's shape.
struct ParticleQuad {
    Vec3 position;
    float size = 0;
    Color color;
    ParticleShape shape = ParticleShape::Round;
    /// World velocity now: a droplet stretches along it.
    Vec3 velocity;
    /// Turn in the screen's plane (radians) and the width left by a flake's tumble (0 to 1).
    float angle = 0;
    float squash = 1;
};

/// How the front end shows an effect that the engine only times: particles emitted at a steady
/// rate from the object, with directions and speeds drawn from a seed of the effect, so the same
/// effect at the same time looks the same. A looping effect rises and flickers (fire); a single
/// shot bursts outwards and falls (confetti, blood); a firework bursts into a round shell with a
/// flash, its pattern and colour its own (from where it is). Colours vary around the start
/// colour (flakes take a festive colour each); particles shrink and fade over their life, glowing
/// ones cool from a white-hot start. Flakes flutter down slowly, spinning and tumbling.
struct ParticleLook {
    float rate = 60;             // particles a second while emitting
    float speed = 3;             // world units a second at birth
    float gravity = 6;           // pull of a burst, units a second squared
    float size = 0.26f;          // at birth, before the object's scale
    float lifeWhenUnset = 0.6f;  // seconds, for an effect whose particles live no time
    /// A firework (a single shot of glowing sparks): a round shell of sparks, larger and more
    /// of them than the other effects, in a colour of its own, with a flash as it bursts.
    float burstDensity = 3;     // sparks for each particle of `rate`
    float burstSpeed = 12;      // units a second at birth
    float burstDrag = 2.5f;     // how fast the air slows them, per second
    float burstGravity = 1.5f;  // a gentle sinking
    float burstSize = 2.4f;     // times `size`
    float burstCore = 0.32f;    // the solid spark in each glow, times the glow's size
    float burstFlashSize = 9;   // times `size`
    float burstFlashSeconds = 0.15f;

    /// The particles of `effect` at its current time, appended to `out`.
    void Emit(const ParticleSystem& effect, uint32_t seed, std::vector<ParticleQuad>& out) const;
};

}  // namespace Platform
