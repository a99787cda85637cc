#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/effect_style.h"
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

/// How the front end shows an effect that the engine only times, in the game's EffectStyle:
/// particles emitted at a steady rate from the object, with directions and speeds drawn from a
/// seed of the effect, so the same effect at the same time looks the same. A looping effect
/// rises and flickers (fire); a single shot bursts outwards and falls (confetti, blood); a
/// firework bursts into a round shell with a flash, its pattern and colour its own (from where
/// it is). Particles shrink and fade over their life, glowing ones cool from a white-hot start.
/// Flakes flutter down slowly, spinning and tumbling.
struct ParticleLook {
    /// The particles of `effect` at its current time in `style`, appended to `out`.
    static void Emit(const EffectStyle& style, const ParticleSystem& effect, uint32_t seed,
                     std::vector<ParticleQuad>& out);
};

}  // namespace Platform
