// The game scene's jointed ragdolls, knocked out in each of the fighter's poses.
#include "content/game_scene/ragdolls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/game_scene/game_scene.h"
#include "content/game_scene/ragdoll_limbs.h"
#include "content/game_scene/tuning.h"
#include "framework/singletons/reset_for_tests.h"
#include "game/fight/base_character.h"
#include "game/fight/game_manager.h"
#include "platform/core/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_client.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_folder.h"

using namespace Platform;

namespace {

SceneObject* InTree(Transform& t, std::string_view name) {
    if (t.GetObject().Name() == name) return &t.GetObject();
    for (Transform* child : t.Children())
        if (SceneObject* found = InTree(*child, name)) return found;
    return nullptr;
}

/// A joint's two anchors: on its own body, and the point of the connected body that coincided
/// with it when the ragdoll was shown.
struct Socket {
    const Joint* joint;
    Vec3 connectedLocal;
    float Gap() const {
        const Vec3 own = joint->GetTransform().TransformPoint(joint->anchor);
        const Vec3 other = joint->connectedBody->GetTransform().TransformPoint(connectedLocal);
        return (own - other).Magnitude();
    }
};

class RagdollsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        Log::SetConsole(false);
        std::filesystem::remove(file);
        {
            Engine::BuildScope build(engine);
            BuildGameScene(engine);
        }
        engine.RunFrames(3);
        opponent = engine.Find("IICharacter")->GetComponent<BaseCharacter>();
        ASSERT_NE(opponent, nullptr);
    }
    void TearDown() override {
        Log::SetConsole(true);
        std::filesystem::remove(file);
    }

    /// Knocks the opponent out in mid-air at `at`, flying with `velocity`, as a hit in flight
    /// does (trampoline capsule off, dynamic body).
    void KnockOut(Vec3 at, Vec3 velocity) {
        opponent->CC->SetEnabled(false);
        Rigidbody& rb = *opponent->rb;
        rb.isKinematic = false;
        rb.SetPosition(at);
        rb.SetVelocity(velocity);
        opponent->goRagdoll();
    }

    // A folder of its own: the cases run side by side in separate processes.
    TempFolder folder;
    std::filesystem::path file = folder / "settings.json";
    SettingsStore store{file};
    SettingsStore::CurrentScope storeScope{store};
    AnalyticsClient analytics{AnalyticsClient::Config{}};
    AnalyticsClient::CurrentScope analyticsScope{analytics};
    Engine engine;
    BaseCharacter* opponent = nullptr;
};

TEST_F(RagdollsTest, KnockedOutInEachPoseItFliesOnFallsAndLiesStillInOnePiece) {
    SceneObject& ragdoll = *opponent->ragdollModel;
    ASSERT_EQ(&ragdoll, GameManager::Instance()->ragdoll.Get());
    std::vector<Rigidbody*> bodies = ragdoll.GetComponentsInChildren<Rigidbody>(true);
    ASSERT_EQ(bodies.size(), 10u);  // pelvis and torso, head, 2 x (upper, lower) arm and leg
    const Vec3 throwVelocity{1.5f, 3, 0};

    for (size_t pose = 0; pose < opponent->posList.size(); ++pose) {
        SCOPED_TRACE("pose " + std::to_string(pose));
        opponent->changePos(opponent->posList[pose]);
        engine.RunFrames(2);                    // the pose is written at the physics step
        KnockOut({0, 3.5f, 0}, throwVelocity);  // clear of the beds
        ASSERT_TRUE(ragdoll.ActiveSelf());

        // Shown in the fighter's pose, however the last knock-out left it: each part where the
        // fighting body's part of that name is ("LS" there "1LS").
        for (Rigidbody* body : bodies) {
            if (body->GetObject().Name() == ragdoll.Name()) continue;
            const std::string name = body->GetObject().Name();
            SceneObject* twin = nullptr;
            for (char digit : {'1', '2', '3'})
                if (!twin) twin = InTree(opponent->GetTransform(), std::string(1, digit) + name);
            ASSERT_NE(twin, nullptr) << name;
            const Vec3 gap = body->GetTransform().Position() - twin->GetTransform().Position();
            EXPECT_LT(gap.Magnitude(), 1e-3f) << name;
        }

        const int64_t steps = engine.GetTime().PhysicsStepCount();
        while (engine.GetTime().PhysicsStepCount() == steps)
            engine.RunFrames(1);
        std::vector<Socket> sockets;
        for (const Joint* j : ragdoll.GetComponentsInChildren<Joint>()) {
            ASSERT_TRUE(j->IsJoined()) << j->Name();
            const Vec3 own = j->GetTransform().TransformPoint(j->anchor);
            sockets.push_back({j, j->connectedBody->GetTransform().InverseTransformPoint(own)});
        }
        EXPECT_EQ(sockets.size(), 9u);
        // The limbs fly on with the body.
        for (const Rigidbody* body : bodies)
            EXPECT_NEAR(body->Velocity().x, throwVelocity.x, 0.3f) << body->Name();

        float worstGap = 0, highest = -100;
        for (int frame = 1; frame <= 6 * 60; ++frame) {
            engine.RunFrames(1);
            highest = std::max(highest, bodies[0]->Position().y);
            for (const Socket& s : sockets)
                worstGap = std::max(worstGap, s.Gap());
        }
        EXPECT_GT(highest, 3.8f);                  // rose first
        EXPECT_GT(bodies[0]->Position().x, 0.8f);  // thrown on along x
        // The limbs stay attached; Bullet's joints give a little for a step or two of a hard
        // landing.
        EXPECT_LT(worstGap, 0.12f);
        for (const Socket& s : sockets)
            EXPECT_LT(s.Gap(), 0.03f) << s.joint->Name();
        // Lying on a bed (they reach the middle of the arena) or on the floor, laid to rest within
        // a few seconds of landing.
        EXPECT_TRUE(ragdoll.GetComponent<RagdollLimbs>()->AtRest());
        for (const Rigidbody* body : bodies) {
            SCOPED_TRACE(body->Name());
            EXPECT_GT(body->Position().y, GameTuning::kFloorY);
            EXPECT_LT(body->Position().y, 1.2f);
        }

        GameManager::Instance()->RestartGame();
        EXPECT_FALSE(ragdoll.ActiveSelf());
        engine.RunFrames(2);
    }
}

}  // namespace
