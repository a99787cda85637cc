#include "platform/desktop/particle_look.h"

#include <gtest/gtest.h>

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

}  // namespace
