/*
 * Exercises a manager that parks released copies as inactive children of a holder object and hands
 * them out again by name. Copies are taken with Instantiate and given back with Destroy, and a
 * queue is keyed by the copy's own name, "Shield(Clone)", not by the template's. Each test gets a
 * new engine with one manager, and the framework is reset around it because the manager is also
 * reachable through a static instance.
 */
#include "framework/pool/pool_manager.h"

#include <gtest/gtest.h>

#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace {

using namespace Platform;
using Vorn::PoolManager;

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to precede the new manager: a live instance left in the static slot would
        // get this one's object destroyed.
        Vorn::ResetFrameworkForTests();
        Log::SetConsole(false);
        manager = &engine.CreateObject("Managers").AddComponent<PoolManager>();
    }
    void TearDown() override { Vorn::ResetFrameworkForTests(); }

    // Declared before the template, whose initializer already calls the engine.
    Engine engine;
    SceneObject& shield = engine.CreateTemplate("Shield");
    PoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, CopiesComeBackToTheirTemplatesFullNameQueue) {
    ASSERT_NE(manager->GetGOParent(), nullptr);
    EXPECT_EQ(manager->GetGOParent()->Name(), "GOParent");
    EXPECT_EQ(manager->GetGOParent()->GetTransform().Parent(), &manager->GetTransform());

    SceneObject* go = manager->Instantiate(shield, {1, 2, 3}, Quat::Identity());
    EXPECT_EQ(go->Name(), "Shield(Clone)");
    EXPECT_EQ(go->GetTransform().Parent(), nullptr);
    manager->Destroy(*go);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().Parent(), &manager->GetGOParent()->GetTransform());
    EXPECT_EQ(go->GetTransform().Position(), (Vec3{1, 2, 3})) << "keeps its world placement";
    EXPECT_EQ(manager->QueuedCount("Shield(Clone)"), 1);
    EXPECT_EQ(manager->QueuedCount("Shield"), 0);

    // Taking the last object removes the queue; the next release makes a new one.
    EXPECT_EQ(manager->Instantiate(shield, {7, 0, 0}, Quat::Identity(), false), go);
    // Asked for an inactive copy, the manager still moves the reused object to the new position
    // but leaves it switched off and under the holder. Being a child of the holder therefore does
    // not prove that an object is queued.
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().Position(), (Vec3{7, 0, 0}));
    EXPECT_EQ(go->GetTransform().Parent(), &manager->GetGOParent()->GetTransform());
    EXPECT_EQ(manager->QueuedCount("Shield(Clone)"), 0);
    // The only copy is out and its queue is gone, so this call has to make a new object.
    SceneObject* fresh = manager->Instantiate(shield, {}, Quat::Identity());
    EXPECT_NE(fresh, go);
    manager->Destroy(*go);
    EXPECT_EQ(manager->QueuedCount("Shield(Clone)"), 1);
}

TEST_F(PoolManagerTest, ReleasingTwiceIsReportedAndQueuesOnce) {
    SceneObject* go = manager->Instantiate(shield, {}, Quat::Identity());
    LogCapture log;
    manager->Destroy(*go);
    manager->Destroy(*go);
    EXPECT_EQ(log.Count(LogLevel::Error, "Error! Object already deleted"), 1);
    EXPECT_EQ(manager->QueuedCount("Shield(Clone)"), 1);
}

TEST_F(PoolManagerTest, ReleasingWithoutQueueingOnlyDeactivates) {
    SceneObject* go = manager->Instantiate(shield, {}, Quat::Identity());
    // With false the copy is neither queued nor moved under the holder, so a later Instantiate
    // will not find it.
    manager->Destroy(*go, false);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().Parent(), nullptr);
    EXPECT_EQ(manager->QueuedCount("Shield(Clone)"), 0);
}

TEST_F(PoolManagerTest, MultiplayerSpawnsAreRefused) {
    LogCapture log;
    // Refusal is a null result plus a logged error, so a caller that passes this mode must check
    // the pointer.
    EXPECT_EQ(manager->Instantiate(shield, {}, Quat::Identity(), true,
                                   PoolManager::PoolManagerMode::multiplayer),
              nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "PoolManager cannot spawn 'Shield' for multiplayer"), 1);
}

TEST_F(PoolManagerTest, TheFirstLiveManagerIsTheOnlyOne) {
    EXPECT_EQ(PoolManager::instance.Get(), manager);
    SceneObject& second = engine.CreateObject("More");
    second.AddComponent<PoolManager>();
    EXPECT_TRUE(second.IsDestroyed()) << "destroyed within its creation";
    EXPECT_EQ(PoolManager::instance.Get(), manager);

    SceneObject* queued = manager->Instantiate(shield, {}, Quat::Identity());
    manager->Destroy(*queued);
    // The handle is taken before the manager dies, because a raw pointer could not be asked
    // whether its object still lives.
    Handle<SceneObject> held(*queued);
    engine.DestroyImmediate(manager->GetObject());
    EXPECT_FALSE(held.IsAlive()) << "queued objects go with their manager";

    // Once the first manager is destroyed the slot is free again, and the successor starts with no
    // queues of its own.
    auto& next = engine.CreateObject("Next").AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::instance.Get(), &next);
    EXPECT_EQ(next.QueuedCount("Shield(Clone)"), 0);
}

}  // namespace
