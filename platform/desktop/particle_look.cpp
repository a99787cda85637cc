#include "platform/desktop/particle_look.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/particle_system.h"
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

}  // namespace

void ParticleLook::Emit(const ParticleSystem& effect, uint32_t seed,
                        std::vector<ParticleQuad>& out) const {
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
    const Color base = effect.startColor;

    const auto first = static_cast<int64_t>(std::ceil(firstBirth * rate));
    const auto last = static_cast<int64_t>(std::floor(lastBirth * rate));
    for (int64_t i = first; i <= last; ++i) {
        const float birth = static_cast<float>(i) / rate;
        const float age = now - birth;
        if (age < 0 || age >= life) continue;
        uint32_t s = Hash(seed ^ Hash(static_cast<uint32_t>(i)));
        const float k = age / life;
        Vec3 dir{Unit(s) * 2 - 1, Unit(s) * 2 - 1, Unit(s) * 2 - 1};
        if (dir.SqrMagnitude() < 1e-4f) dir = {0, 1, 0};
        dir = dir.Normalized();
        const float v = speed * (0.5f + Unit(s));
        Vec3 p;
        if (effect.loop) {
            // Fire: a narrow upward plume.
            p = Vec3{dir.x * 0.25f, 0, dir.z * 0.25f} * (v * age) + Vec3{0, v * age, 0};
        } else {
            p = dir * (v * age) - Vec3{0, 0.5f * gravity * age * age, 0};
        }
        const float shade = 0.8f + 0.4f * Unit(s);
        Color c{std::min(1.0f, base.r * shade), std::min(1.0f, base.g * shade),
                std::min(1.0f, base.b * shade), base.a * (1 - k * k)};
        out.push_back({origin + p * unit, size * unit * (1 - 0.6f * k), c});
    }
}

}  // namespace Platform
