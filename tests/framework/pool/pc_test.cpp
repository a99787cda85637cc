/*
 * Checks the static PC calls end to end, from the facade through the pool on the same object to
 * the instantiator. Most tests use the started pool object of FacadeTest and cover default
 * arguments, unknown keys, timed pre-spawning and scene loads. The last one builds its own engine
 * to see what the calls do when the facade or the pool is absent.
 */
#include "framework/pool/pc.h"

#include <gtest/gtest.h>

#include "framework/pool/facade_fixture.h"

namespace PoolTesting {
namespace {

TEST_F(FacadeTest, SpawnWithOnlyATemplateGivesAnActiveCopyAtTheOriginAtTheRoot) {
    SceneObject& crate = MakeTemplate("Crate");
    SceneObject* go = PC::Spawn(crate);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), "Crate(Clone)");
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().Parent(), nullptr);
    EXPECT_EQ(go->GetTransform().Position(), Vec3{});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_GT(std::abs(Quat::Dot(go->GetTransform().Rotation(), Quat::Identity())), 0.9999f);

    PC::Despawn(*go);
    EXPECT_EQ(PC::GetQueueFullness("Crate"), 1);
    // A queued object is reused even though this request asks for the other spawn type.
    EXPECT_EQ(PC::Spawn(crate, SpawnType::network, Vec3{0, 1, 0}), go);
    EXPECT_EQ(go->GetTransform().Position(), (Vec3{0, 1, 0}));
}

TEST_F(FacadeTest, QueueCallsOnUnknownKeysDoNothing) {
    SceneObject& crate = MakeTemplate("Crate");
    PC::CleanQueue("Barrel");
    PC::ClampQueueSize("Barrel", 0);
    EXPECT_EQ(PC::GetQueueFullness("Barrel"), 0);

    // With an interval of 0 all four copies are queued within the call, so the clamp can follow
    // without running a frame.
    PC::RequestPreSpawn(crate, 4, SpawnType::local, PreSpawnAmountMode::addAmount, 0);
    PC::ClampQueueSize("Crate", 1);
    EXPECT_EQ(PC::GetQueueFullness("Crate"), 1);
    PC::CleanQueue("Crate");
    EXPECT_EQ(PC::GetQueueFullness("Crate"), 0);
}

TEST_F(FacadeTest, RequestPreSpawnDefaultsToTotalAmountEveryFiftiethOfASecondOfRealTime) {
    SceneObject& crate = MakeTemplate("Crate");
    PC::RequestPreSpawn(crate, 2, SpawnType::local, PreSpawnAmountMode::addAmount, 0);
    // Stops scaled time, so copies can appear only if the pre-spawn waits in unscaled time.
    engine.GetTime().SetTimeScale(0);
    const double start = engine.GetTime().UnscaledTimeSinceStart();
    // Forgets the two copies made above, leaving only those of the second request.
    creations.clear();
    // The default mode fills up to a total, so 10 requested with 2 queued makes 8. Copies are
    // expected 0.05 s apart, the last at 0.35 s, well within the second that is run.
    PC::RequestPreSpawn(crate, 10);
    engine.RunFor(1);
    EXPECT_EQ(PC::GetQueueFullness("Crate"), 10) << "two were queued already";
    ASSERT_EQ(creations.size(), 8u);
    for (size_t i = 0; i < creations.size(); ++i)
        EXPECT_NEAR(creations[i] - start, 0.05 * static_cast<double>(i), 1e-6) << "copy " << i;
}

TEST_F(FacadeTest, ThePoolAndItsQueuesSurviveSceneLoads) {
    SceneObject& crate = MakeTemplate("Crate");
    // The template has to outlive the loads as well, since it is spawned from again afterwards.
    engine.DontDestroyOnLoad(crate);
    Handle<SceneObject> queued(*PC::Spawn(crate));
    PC::Despawn(*queued);
    engine.GetScenes().Register("Arena", [](Engine& e) { MakePoolObject(e); });
    engine.GetScenes().LoadNow("Arena");
    // The second load repeats the clash: the builder makes another "Pools" object each time, and
    // the first must win each time.
    engine.GetScenes().LoadNow("Arena");
    EXPECT_TRUE(queued.IsAlive());
    EXPECT_EQ(PC::Instance()->GetObject().GetLife(), poolObject->GetLife());
    EXPECT_EQ(PC::Spawn(crate), queued.Get());
    int pools = 0;
    for (SceneObject* root : engine.RootObjects())
        pools += root->Name() == "Pools";
    EXPECT_EQ(pools, 1) << "later copies destroy themselves";
}

// Does not use FacadeTest, whose SetUp would create the facade, and so does its own resets at both
// ends.
TEST(FacadeFailureTest, WithoutAFacadeOrAPoolCallsAreReported) {
    Vorn::ResetFrameworkForTests();
    Engine engine;
    SceneObject& crate = engine.CreateTemplate("Crate");
    LogCapture log;
    EXPECT_EQ(PC::Spawn(crate), nullptr);
    PC::CleanPool();
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "There is no PC in current scene. Add PC to current scene to get correct "
                        "access"),
              2);

    // This facade sits on an object without a pool, so the error changes. Spawn falls back to null
    // and the queue count to 0, each logging once.
    engine.CreateObject("Facade").AddComponent<PC>();
    EXPECT_EQ(PC::Spawn(crate), nullptr);
    EXPECT_EQ(PC::GetQueueFullness("Crate"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "PC on 'Facade' has no IPool on its object"), 2);
    Vorn::ResetFrameworkForTests();
}

}  // namespace
}  // namespace PoolTesting
