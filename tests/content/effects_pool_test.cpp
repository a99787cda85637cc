// The game scene's blood and firework copies come from the pool and go back to it once played.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/game_scene/game_scene.h"
#include "framework/pool/pc.h"
#include "framework/singletons/reset_for_tests.h"
#include "game/fight/base_character.h"
#include "platform/animation/particle_system.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_client.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_folder.h"

using namespace Platform;

namespace {

class EffectsPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        Log::SetConsole(false);
        {
            Engine::BuildScope build(engine);
            BuildGameScene(engine);
        }
        engine.RunFrames(3);
    }
    void TearDown() override { Log::SetConsole(true); }

    // What a copy is, field by field, as the drawing and the game see it.
    static std::vector<std::string> Components(const SceneObject& o) {
        std::vector<std::string> names;
        for (Component* c : o.GetComponents<Component>())
            names.push_back(typeid(*c).name() + std::string(c->Enabled() ? "+" : "-"));
        return names;
    }
    static void ExpectSameEffect(const ParticleSystem& a, const ParticleSystem& b) {
        EXPECT_EQ(a.duration, b.duration);
        EXPECT_EQ(a.startLifetime, b.startLifetime);
        EXPECT_EQ(a.loop, b.loop);
        EXPECT_EQ(a.stopAction, b.stopAction);
        EXPECT_EQ(a.startColor, b.startColor);
        EXPECT_EQ(a.shape, b.shape);
        EXPECT_EQ(a.IsPlaying(), b.IsPlaying());
        EXPECT_EQ(a.IsEmitting(), b.IsEmitting());
        EXPECT_EQ(a.Time(), b.Time());
    }

    TempFolder folder;
    SettingsStore store{folder / "settings.json"};
    SettingsStore::CurrentScope storeScope{store};
    AnalyticsClient analytics{AnalyticsClient::Config{}};
    AnalyticsClient::CurrentScope analyticsScope{analytics};
    Engine engine;
};

// The queues are filled when the scene starts. Each effect's copy plays, goes back to its queue
// when it has stopped, and the next spawn hands out that same object again, playing from the
// start exactly as a new copy of the template plays.
TEST_F(EffectsPoolTest, ACopyGoesBackWhenPlayedAndComesOutAgainAsANewCopy) {
    const BaseCharacter* fighter = engine.Find("Player")->GetComponent<BaseCharacter>();
    SceneObject* firework = nullptr;
    for (SceneObject* t : engine.RootObjects(true))
        if (t->Name() == "Firework") firework = t;
    ASSERT_NE(firework, nullptr);
    for (const SceneObject* templ : {fighter->blood.Get(), fighter->blood2.Get(), firework}) {
        SCOPED_TRACE(templ->Name());
        // Filled with the scene: a blow's bursts, the fireworks of most of a second.
        EXPECT_GE(PC::GetQueueFullness(templ->Name()), templ == firework ? 16 : 2);
        // Emptied, so that the copy below is the one spawned next.
        PC::ClampQueueSize(templ->Name(), 0);
        engine.RunFrame();
        SceneObject* copy = PC::Spawn(*templ, {1, 2, 3}, Quat::Identity());
        ASSERT_NE(copy, nullptr);
        ParticleSystem& effect = *copy->GetComponent<ParticleSystem>();
        ASSERT_TRUE(effect.IsPlaying());
        engine.RunFor(effect.duration + effect.startLifetime + 0.1);
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(PC::GetQueueFullness(templ->Name()), 1);

        SceneObject* again = PC::Spawn(*templ, {-1, 0, 2}, Quat::Euler(0, 90, 0));
        ASSERT_EQ(again, copy);
        SceneObject& fresh = engine.Instantiate(*templ, {-1, 0, 2}, Quat::Euler(0, 90, 0));
        EXPECT_EQ(again->Name(), fresh.Name());
        EXPECT_TRUE(again->ActiveInHierarchy());
        EXPECT_EQ(again->GetTransform().Parent(), nullptr);
        EXPECT_EQ(Components(*again), Components(fresh));
        ExpectSameEffect(*again->GetComponent<ParticleSystem>(),
                         *fresh.GetComponent<ParticleSystem>());
        engine.RunFrames(10);
        ExpectSameEffect(*again->GetComponent<ParticleSystem>(),
                         *fresh.GetComponent<ParticleSystem>());
        // Played again, it goes back again (the fresh copy too: it is the content's).
        engine.RunFor(effect.duration + effect.startLifetime + 0.1);
        EXPECT_FALSE(again->ActiveSelf());
        EXPECT_FALSE(fresh.ActiveSelf());
        EXPECT_EQ(PC::GetQueueFullness(templ->Name()), 2);
    }
}

}  // namespace
