#include "platform/desktop/particle_look.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene/transform.h"

namespace Platform {

namespace {

// A small integer hash (the PCG output step), for draws that depend only on the particle.
uint32_t Hash(uint32_t x) {
    x = x * 747796405u + 2891336453u;
    x = ((x >> ((x >> 28u) + 4u)) ^ x) * 277803737u;
    return (x >> 22u) ^ x;
}

float Unit(uint32_t& state) {
    state = Hash(state);
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// Half in the effect's own colour, the rest in one of the palette's (when it has any).
Color Pick(Color base, float pick, const std::vector<Color>& palette) {
    if (palette.empty() || pick < 0.5f) return base;
    const auto i = static_cast<size_t>((pick - 0.5f) * 2 * static_cast<float>(palette.size()));
    return palette[std::min(i, palette.size() - 1)];
}

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

void ParticleLook::Emit(const EffectStyle& style, const ParticleSystem& effect, uint32_t seed,
                        std::vector<ParticleQuad>& out) {
    const auto& [rate, speed, gravity, size, lifeWhenUnset, burstDensity, burstSpeed, burstDrag,
                 burstGravity, burstSize, burstCore, burstFlashSize, burstFlashSeconds,
                 flakePalette, burstPalette] = style;
    if (!effect.IsPlaying() || !effect.IsActiveAndEnabled()) return;
    const float life = effect.startLifetime > 0 ? effect.startLifetime : lifeWhenUnset;
    const float now = effect.Time();
    // Births run from the start to the end of the emission (the effect's duration; for a
    // looping one, now), and only the last `life` seconds of them are still alive.
    float lastBirth = effect.loop ? now : std::min(now, effect.duration);
    if (!effect.IsEmitting()) lastBirth = std::min(lastBirth, now);
    const float firstBirth = std::max(0.0f, now - life);
    if (lastBirth < firstBirth) return;

    const Transform& t = effect.GetTransform();
    const Vec3 origin = t.Position();
    const Vec3 scale = t.LossyScale();
    const float unit = (std::fabs(scale.x) + std::fabs(scale.y) + std::fabs(scale.z)) / 3;
    Color base = effect.startColor;
    const ParticleShape shape = effect.shape;
    // A single shot of glowing sparks is a firework: many of one effect burst at once (copies
    // of one template, one name), so each takes its own pattern and colour from where it is.
    const bool firework = !effect.loop && shape == ParticleShape::Glow;
    float density = rate;
    if (firework) {
        seed ^= Hash(Bits(origin.x) * 73856093u ^ Bits(origin.y) * 19349663u ^
                     Bits(origin.z) * 83492791u);
        uint32_t pick = seed;
        const float alpha = base.a;
        base = Pick(base, Unit(pick), burstPalette);
        base.a = alpha;
        density = rate * burstDensity;
        // The flash of the shell bursting, at the start.
        if (now < burstFlashSeconds) {
            const float fade = 1 - now / burstFlashSeconds;
            ParticleQuad flash;
            flash.shape = shape;
            flash.position = origin;
            flash.size = size * burstFlashSize * unit * (0.6f + 0.4f * fade);
            flash.color = {1, 1, 0.85f + 0.15f * base.b, base.a * fade};
            out.push_back(flash);
        }
    }

    const auto first = static_cast<int64_t>(std::ceil(firstBirth * density));
    const auto last = static_cast<int64_t>(std::floor(lastBirth * density));
    for (int64_t i = first; i <= last; ++i) {
        const float birth = static_cast<float>(i) / density;
        const float age = now - birth;
        if (age < 0 || age >= life) continue;
        uint32_t s = Hash(seed ^ Hash(static_cast<uint32_t>(i)));
        const float k = age / life;
        Vec3 dir{Unit(s) * 2 - 1, Unit(s) * 2 - 1, Unit(s) * 2 - 1};
        if (dir.SqrMagnitude() < 1e-4f) dir = {0, 1, 0};
        dir = dir.Normalized();
        const float v = speed * (0.5f + Unit(s));
        const float shade = 0.8f + 0.4f * Unit(s);
        const float phase = Unit(s) * 6.2832f;
        ParticleQuad q;
        q.shape = shape;
        Vec3 p;
        if (effect.loop) {
            // Fire: a narrow upward plume.
            const Vec3 drift = Vec3{dir.x * 0.25f, 0, dir.z * 0.25f} * v + Vec3{0, v, 0};
            p = drift * age;
            q.velocity = drift;
        } else if (shape == ParticleShape::Flake) {
            // Paper: thrown out, then held back by the air, swaying as it falls.
            const float drag = 1 - std::exp(-3 * age);
            p = dir * (v * drag / 3) - Vec3{0, 0.15f * gravity * age * age, 0} +
                Vec3{std::sin(phase + age * 5) * 0.15f, 0, 0};
            q.angle = phase + age * (4 + 6 * Unit(s)) * (Unit(s) < 0.5f ? -1.0f : 1.0f);
            q.squash = std::fabs(std::cos(phase * 2 + age * (5 + 5 * Unit(s))));
        } else if (firework) {
            // A shell of sparks at much the same speed, thrown out fast and held back by the
            // air, sinking a little: it reads as a round burst.
            const float shell = burstSpeed * (0.85f + 0.3f * (v / speed - 0.5f));
            const float drag = (1 - std::exp(-burstDrag * age)) / burstDrag;
            p = dir * (shell * drag) - Vec3{0, 0.5f * burstGravity * age * age, 0};
            q.velocity =
                dir * (shell * std::exp(-burstDrag * age)) - Vec3{0, burstGravity * age, 0};
        } else {
            p = dir * (v * age) - Vec3{0, 0.5f * gravity * age * age, 0};
            q.velocity = dir * v - Vec3{0, gravity * age, 0};
        }
        Color c{base.r * shade, base.g * shade, base.b * shade, base.a * (1 - k * k)};
        float grow = 1 - 0.6f * k;
        switch (shape) {
            case ParticleShape::Glow: {
                // White-hot at birth, cooling to the effect's colour and then darker.
                const float hot = 0.4f * std::max(0.0f, 1 - 4 * k);
                const float cool = 1 - 0.45f * k;
                c = {c.r * cool + hot * 0.6f, c.g * cool * cool + hot * 0.5f,
                     c.b * cool * cool + hot * 0.3f, c.a};
                grow = effect.loop ? 2.2f - 1.6f * k : 1 - 0.5f * k;
                if (firework) {
                    // White-hot for longer, bright to the end, then gone.
                    const float white = 0.4f * std::max(0.0f, 1 - 4 * k);
                    c = {base.r * shade + white, base.g * shade + white * 0.9f,
                         base.b * shade + white * 0.7f, base.a * (1 - k * k * k)};
                    grow = burstSize * (1 - 0.4f * k);
                }
                break;
            }
            case ParticleShape::Flake: {
                const Color party = Pick(base, Unit(s), flakePalette);
                c = {party.r * shade, party.g * shade, party.b * shade,
                     base.a * (k < 0.8f ? 1 : (1 - k) * 5)};
                grow = 0.7f;
                break;
            }
            case ParticleShape::Droplet:
                grow = 1 - 0.4f * k;
                c.a = base.a * (1 - k * k * k);
                break;
            case ParticleShape::Round:
                break;
        }
        q.position = origin + p * unit;
        q.size = size * unit * grow;
        q.color = {std::min(1.0f, c.r), std::min(1.0f, c.g), std::min(1.0f, c.b), c.a};
        out.push_back(q);
        if (firework) {
            // A solid spark inside the glow: a glow alone fades into a pale sky.
            ParticleQuad core = q;
            core.shape = ParticleShape::Round;
            core.size = q.size * burstCore;
            const float white = 0.5f * std::max(0.0f, 1 - 3 * k);
            core.color = {std::min(1.0f, c.r * 0.9f + white), std::min(1.0f, c.g * 0.9f + white),
                          std::min(1.0f, c.b * 0.9f + white), c.a};
            out.push_back(core);
        }
    }
}

}  // namespace Platform
