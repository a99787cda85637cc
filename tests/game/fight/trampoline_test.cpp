/*
 * Checks the trampoline that launches fighters and the scene change that moves trampolines between
 * levels. Landings are fed to the collision hook directly, and an accepted one sets the velocity,
 * clears the contact flags and starts a rest during which further landings are ignored. The rest
 * counts real time, whereas the scene change is followed step by step through its moves. Both
 * fighters must be released after the first frame, or they would stay frozen.
 */
#include <gtest/gtest.h>

#include "game/fight/ii_rotate.h"
#include "game/fight/new_level.h"
#include "game/fight/trampoline.h"
#include "game/game_fixture.h"
#include "platform/tween/tweens.h"

namespace GameTesting {
namespace {

class TrampolineTest : public GameTest {
protected:
    void SetUp() override {
        Arena();
        Sounds();
        IIRotate& spin = opponent.object->AddComponent<IIRotate>();
        (void)spin;
        trampoline = &engine.CreateObject("Trampoline").AddComponent<Trampoline>();
        engine.RunFrame();
        player->Pause();
        opponent->Pause();
    }
    /// A landing of `f` on the trampoline, as the physics reports it.
    void Land(const Fighter& f) {
        Collision col;
        col.object = f.object;
        // The contact names the fighter's capsule as the other collider, and the body and object
        // come from the same fighter, so the trampoline can tell who landed.
        col.rigidbody = f->rb.Get();
        ContactPoint cp;
        cp.thisCollider = nullptr;
        cp.otherCollider = f->CC.Get();
        col.contacts.push_back(cp);
        ComponentHooks::CollisionEnter(*trampoline, col);
    }
    Trampoline* trampoline = nullptr;
};

// Without a bias the launch goes straight up with speed 4. A pivot of 1.5 adds 1 along x and
// leaves the upward speed as it was.
TEST_F(TrampolineTest, ALandingLaunchesUpAndTowardsTheBias) {
    Land(player);
    EXPECT_EQ(player->rb->Velocity(), (Vec3{0, 4, 0}));
    EXPECT_TRUE(player->flying);
    EXPECT_FALSE(player->CC->Enabled());
    EXPECT_TRUE(Slot(2).IsPlaying());

    // Waits out the rest of 1.5 s; an earlier landing would be ignored.
    engine.RunFor(1.6);
    trampoline->pivot = 1.5f;
    Land(player);
    EXPECT_NEAR(player->rb->Velocity().x, 1, 1e-5);
    EXPECT_NEAR(player->rb->Velocity().y, 4, 1e-5);
}

// At half speed, one real second is half a second of game time. The second landing, at 1.0 s,
// falls within the rest. The third, at 2.0 s, launches although just 1.0 s of game time has
// passed, so the rest cannot be counting game time.
TEST_F(TrampolineTest, ItRestsOneAndAHalfSecondsOfRealTimeAfterALaunch) {
    engine.GetTime().SetTimeScale(0.5f);
    Land(opponent);
    engine.RunFor(1.0);
    // A downward speed makes the outcome visible: it stays at -1 if the landing is ignored and
    // becomes 4 if it launches.
    opponent->rb->SetVelocity({0, -1, 0});
    Land(opponent);
    EXPECT_EQ(opponent->rb->Velocity(), (Vec3{0, -1, 0}));
    engine.RunFor(1.0);
    Land(opponent);
    EXPECT_EQ(opponent->rb->Velocity(), (Vec3{0, 4, 0}));
    // The launch sound belongs to the player; the opponent's launches are silent.
    EXPECT_FALSE(Slot(2).IsPlaying());
}

// If the ball started the rest, the player's landing right after it would be ignored and the
// player would never fly.
TEST_F(TrampolineTest, OtherBodiesAreIgnoredAndStartNoRest) {
    SceneObject& ball = engine.CreateObject("Ball");
    Collision col;
    col.object = &ball;
    col.contacts.push_back(ContactPoint{});
    ComponentHooks::CollisionEnter(*trampoline, col);
    EXPECT_FALSE(trampoline->isWas);
    Land(player);
    EXPECT_TRUE(player->flying);
}

// The contact flags are cleared for the fighter that is launched, but the collided flag for both,
// since a contact sets it on both.
TEST_F(TrampolineTest, ALaunchReArmsTheContactLogicAndClearsTheCollidedFlag) {
    player->isHit = player->isDetect = true;
    player->isCollided = opponent->isCollided = true;
    Land(player);
    EXPECT_FALSE(player->isHit);
    EXPECT_FALSE(player->isDetect);
    EXPECT_FALSE(player->isCollided);
    EXPECT_FALSE(opponent->isCollided);
}

// A fighter that lands with its flying flag still set would rest on the trampoline with its
// capsule off: every accepted landing launches.
TEST_F(TrampolineTest, ALandingWhileStillFlyingLaunchesToo) {
    player->flying = true;
    Land(player);
    EXPECT_EQ(player->rb->Velocity(), (Vec3{0, 4, 0}));
}

// The struck fighter's side never reported; its launch ends the waiting resolution and brings
// the striker, still in the air with its capsule off, back down.
TEST_F(TrampolineTest, ALaunchEndsAResolutionLeftWaitingAndSendsTheStrikerBack) {
    player->flying = true;
    Touch(player, "3RA", opponent, "1HEAD");
    // A few frames pass with the resolution still waiting, so it is the landing that ends it.
    engine.RunFrames(3);
    Land(opponent);
    EXPECT_FALSE(player->flying);
    engine.RunFor(3.1);
    EXPECT_TRUE(player->CC->Enabled());
    // The ended resolution must not cost the opponent anything, so its hit points are still those
    // of the launch.
    EXPECT_EQ(opponent->hp, 11);
}

class NewLevelTest : public GameTest {};

// Follows the change along its timeline: away to z -10 during the first second, then at z 20 on
// the other side, the fighters reset at two seconds, and back at z 0 by 2.62 s. Checks on both
// sides of a step keep the order fixed.
TEST_F(NewLevelTest, TrampolinesSlideAwayAndBackAndTheOpponentStandsAgain) {
    Arena();
    SceneObject& tramp = engine.CreateObject("Tramp");
    SceneObject& iiPos = engine.CreateObject("IIPos");
    iiPos.GetTransform().SetPosition({4, 1, 0});
    SceneObject& playerPos = engine.CreateObject("PlayerPos");
    playerPos.GetTransform().SetPosition({-4, 1, 0});
    NewLevel& level = engine.CreateObject("NewLevel").AddComponentWith<NewLevel>([&](NewLevel& n) {
        n.iiCharacter = opponent.object;
        n.iiRagdoll = opponent->ragdollModel;
        n.iiPos = &iiPos;
        n.playerPos = &playerPos;
    });
    engine.RunFrame();
    // The state a knock-out leaves: the fighter hidden and its ragdoll shown. The reset has to
    // swap them back.
    opponent.object->SetActive(false);
    opponent->ragdollModel->SetActive(true);

    level.StartNewLevel({&tramp}, *player.object);
    engine.RunFor(0.98);
    EXPECT_NEAR(tramp.GetTransform().Position().z, -10, 0.05);
    engine.RunFor(0.04);
    EXPECT_NEAR(tramp.GetTransform().Position().z, 20, 0.05);
    EXPECT_FALSE(opponent.object->ActiveSelf());
    engine.RunFor(1.0);
    EXPECT_TRUE(opponent.object->ActiveSelf());
    EXPECT_FALSE(opponent->ragdollModel->ActiveSelf());
    EXPECT_EQ(opponent.object->GetTransform().Position(), (Vec3{4, 1, 0}));
    EXPECT_EQ(player.object->GetTransform().Position(), (Vec3{-4, 1, 0}));
    EXPECT_TRUE(opponent.object->IsStatic());
    engine.RunFor(0.6);
    EXPECT_NEAR(tramp.GetTransform().Position().z, 0, 1e-3);
}

// No trampoline means no move whose end could trigger the reset, so it must not depend on one. The
// ragdoll and the player's position are left unset here, and the opponent is still placed after
// two seconds.
TEST_F(NewLevelTest, AnEmptyTrampolineListStillResetsTheFighters) {
    Arena();
    SceneObject& iiPos = engine.CreateObject("IIPos");
    iiPos.GetTransform().SetPosition({4, 1, 0});
    NewLevel& level = engine.CreateObject("NewLevel").AddComponentWith<NewLevel>([&](NewLevel& n) {
        n.iiCharacter = opponent.object;
        n.iiPos = &iiPos;
    });
    engine.RunFrame();
    level.StartNewLevel({}, *player.object);
    engine.RunFor(2.02);
    EXPECT_EQ(opponent.object->GetTransform().Position(), (Vec3{4, 1, 0}));
}

}  // namespace
}  // namespace GameTesting
