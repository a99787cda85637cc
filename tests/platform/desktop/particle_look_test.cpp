#include "platform/desktop/particle_look.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/particle_system.h"
#include "platform/scene/engine.h"

namespace {

using namespace Platform;

TEST(ParticleLookTest, AnEffectShowsWhileItPlaysTheSameEachTime) {
    Engine engine;
    SceneObject& o = engine.CreateObject("Burst");
    auto& effect = o.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.duration = 0.5f;
        p.startLifetime = 0.5f;
        p.startColor = {1, 0, 0, 1};
    });
    const EffectStyle look;
    std::vector<ParticleQuad> a, b;
    engine.RunFrames(10);
    ASSERT_TRUE(effect.IsPlaying());
    ParticleLook::Emit(look, effect, 7, a);
    ParticleLook::Emit(look, effect, 7, b);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_GT(a[i].color.r, a[i].color.g);  // around the start colour
        EXPECT_GT(a[i].size, 0);
    }
    engine.RunFor(2);
    ASSERT_FALSE(effect.IsPlaying());
    a.clear();
    ParticleLook::Emit(look, effect, 7, a);
    EXPECT_TRUE(a.empty());
}

// Shapes change the look, not when particles live: a droplet carries its flight (falling by
// the end), a flake turns from one moment to the next and falls slower than a burst.
TEST(ParticleLookTest, ShapesCarryTheirFlightAndSpin) {
    auto quads = [](ParticleShape shape, int frames) {
        Engine engine;
        SceneObject& o = engine.CreateObject("Burst");
        o.AddComponentWith<ParticleSystem>([&](ParticleSystem& p) {
            p.duration = 0.1f;
            p.startLifetime = 1;
            p.shape = shape;
        });
        engine.RunFrames(frames);
        std::vector<ParticleQuad> out;
        ParticleLook::Emit({}, *o.GetComponent<ParticleSystem>(), 7, out);
        return out;
    };
    const auto drops = quads(ParticleShape::Droplet, 50);
    ASSERT_FALSE(drops.empty());
    for (const ParticleQuad& q : drops) {
        EXPECT_EQ(q.shape, ParticleShape::Droplet);
        EXPECT_LT(q.velocity.y, 0);
    }
    const auto early = quads(ParticleShape::Flake, 20), late = quads(ParticleShape::Flake, 21);
    ASSERT_EQ(early.size(), late.size());
    float lowestFlake = 0, lowestDrop = 0;
    for (size_t i = 0; i < early.size(); ++i) {
        EXPECT_NE(early[i].angle, late[i].angle);
        lowestFlake = std::min(lowestFlake, early[i].position.y);
    }
    for (const ParticleQuad& q : quads(ParticleShape::Round, 20))
        lowestDrop = std::min(lowestDrop, q.position.y);
    EXPECT_GT(lowestFlake, lowestDrop);
}

// A firework bursts into a round shell of sparks with a flash at the start, its pattern and
// colour its own: copies of one template at two places do not look alike.
TEST(ParticleLookTest, AFireworkBurstsIntoAShellOfItsOwn) {
    struct Burst {
        std::vector<ParticleQuad> quads;
        Vec3 at;
    };
    auto burst = [](Vec3 at, int frames) {
        Engine engine;
        SceneObject& o = engine.CreateObject("Firework(Clone)");
        o.GetTransform().SetPosition(at);
        o.AddComponentWith<ParticleSystem>([&](ParticleSystem& p) {
            p.duration = 0.2f;
            p.startLifetime = 0.6f;
            p.shape = ParticleShape::Glow;
            p.startColor = {1, 0.9f, 0.3f, 1};
        });
        engine.RunFrames(frames);
        Burst b{{}, at};
        ParticleLook::Emit({}, *o.GetComponent<ParticleSystem>(), 7, b.quads);
        return b;
    };
    const EffectStyle look;
    // At the start: the flash, larger than any spark.
    const Burst start = burst({0, 2, -5}, 2);
    ASSERT_FALSE(start.quads.empty());
    EXPECT_GT(start.quads.front().size, look.size * look.burstSize * 2);
    // Well after: the sparks lie in a shell, none near the middle, none far beyond the rest.
    const Burst a = burst({0, 2, -5}, 24), b = burst({3, -1, -5}, 24);
    ASSERT_GT(a.quads.size(), 20u);
    float nearest = 1e9f, farthest = 0;
    for (const ParticleQuad& q : a.quads) {
        const float d = (q.position - a.at).Magnitude();
        nearest = std::min(nearest, d), farthest = std::max(farthest, d);
    }
    EXPECT_GT(nearest, 0.4f * farthest);
    ASSERT_EQ(a.quads.size(), b.quads.size());
    int alike = 0;
    for (size_t i = 0; i < a.quads.size(); ++i)
        alike += ((a.quads[i].position - a.at) - (b.quads[i].position - b.at)).Magnitude() < 1e-3f;
    EXPECT_LT(alike, 3);
}

// The game's palette colours about half of the confetti; without one, every flake keeps the
// effect's own colour.
TEST(ParticleLookTest, ConfettiTakesItsPalettesColours) {
    Engine engine;
    SceneObject& o = engine.CreateObject("Confetti");
    o.AddComponentWith<ParticleSystem>([&](ParticleSystem& p) {
        p.duration = 1;
        p.startLifetime = 2;
        p.shape = ParticleShape::Flake;
        p.startColor = {1, 0, 1, 1};
    });
    engine.RunFrames(50);
    auto green = [&](const EffectStyle& style) {
        std::vector<ParticleQuad> out;
        ParticleLook::Emit(style, *o.GetComponent<ParticleSystem>(), 7, out);
        int n = 0;
        for (const ParticleQuad& q : out)
            n += q.color.g > 0.5f;
        return std::pair{n, static_cast<int>(out.size())};
    };
    EffectStyle party;
    party.flakePalette = {{0, 1, 0, 1}};
    const auto [none, all] = green({});
    const auto [some, total] = green(party);
    EXPECT_EQ(none, 0);
    ASSERT_GT(total, 20);
    EXPECT_NEAR(static_cast<float>(some) / static_cast<float>(total), 0.5f, 0.2f);
    EXPECT_EQ(all, total);
}

}  // namespace
