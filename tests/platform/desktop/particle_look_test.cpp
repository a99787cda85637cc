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
    ParticleLook look;
    std::vector<ParticleQuad> a, b;
    engine.RunFrames(10);
    ASSERT_TRUE(effect.IsPlaying());
    look.Emit(effect, 7, a);
    look.Emit(effect, 7, b);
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
    look.Emit(effect, 7, a);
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
        ParticleLook{}.Emit(*o.GetComponent<ParticleSystem>(), 7, out);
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

}  // namespace
