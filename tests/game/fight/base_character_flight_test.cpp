/*
 * Checks a fighter's flight through the arena: pausing and releasing, the timed return to its
 * side, the central zone that cuts gravity and speed, the opponent's turns, and the drag that
 * tilts the player and starts the fight. The tests place the fighters and set their state
 * directly, then run frames to just before and just after a moment when something should happen.
 * TapTest adds a menu, a board and a TapLogic on top of the same arena.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/fight/ii_rotate.h"
#include "game/fight/tap_logic.h"
#include "game/game_fixture.h"
#include "game/meta/menu.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/tween/tweens.h"

namespace GameTesting {
namespace {

class FlightTest : public GameTest {
protected:
    void SetUp() override {
        Arena();
        engine.RunFrame();
    }
};

TEST_F(FlightTest, PausingTwiceRestoresTheSavedVelocity) {
    // Pause() toggles, and the fighters start paused, so the first call releases.
    player->Pause();  // released
    ASSERT_FALSE(player->rb->isKinematic);
    // Gravity would change the velocity and spoil the exact comparisons below.
    player->rb->useGravity = false;
    player->rb->SetVelocity({1, 2, 0});
    // This call saves the velocity in charVelocity and makes the body kinematic; the next one
    // gives the same velocity back.
    player->Pause();
    EXPECT_TRUE(player->isPause);
    EXPECT_TRUE(player->rb->isKinematic);
    EXPECT_EQ(player->charVelocity, (Vec3{1, 2, 0}));
    player->Pause();
    EXPECT_FALSE(player->rb->isKinematic);
    EXPECT_EQ(player->rb->Velocity(), (Vec3{1, 2, 0}));
}

TEST_F(FlightTest, AReturnTakesOneSecondPerUnitOfDistanceFromTheMiddle) {
    player->xPos = -5;
    // Three units from the middle make a return of three seconds, although the target at -5 is
    // only two units away. It is still under way at 2.9 s and done at 3.02 s.
    player.object->GetTransform().SetPosition({-3, 0, 0});
    // The collider and gravity are switched off beforehand to show that the end of the return
    // restores both.
    player->CC->SetEnabled(false);
    Physics::SetGravity({0, 0, 0});
    player->goBack();
    engine.RunFor(2.9);
    EXPECT_FALSE(player->CC->Enabled());
    engine.RunFor(0.12);
    EXPECT_NEAR(player.object->GetTransform().Position().x, -5, 1e-4);
    EXPECT_TRUE(player->CC->Enabled());
    EXPECT_EQ(Physics::Gravity(), (Vec3{0, -9.81f, 0}));
}

// Distance 0 gives a duration of 0, and the return must still finish and switch the collider on.
TEST_F(FlightTest, AReturnFromTheMiddleCompletesAtOnce) {
    player.object->GetTransform().SetPosition({0, 0, 0});
    player->CC->SetEnabled(false);
    player->goBack();
    engine.RunFrame();
    EXPECT_TRUE(player->CC->Enabled());
}

TEST_F(FlightTest, AKnockedOutFighterIgnoresAReturn) {
    player->isRagdoll = true;
    player->flying = true;
    player->goBack();
    EXPECT_TRUE(player->flying);
    // No tween may start, since it would drag the knocked out body back.
    EXPECT_EQ(engine.System<Tweens>().RunningCount(), 0);
}

TEST_F(FlightTest, TheCentralZoneSwitchesGravityOffAndSlowsTheFighter) {
    player.object->GetTransform().SetPosition({-0.5f, 0, 0});
    player->Pause();
    player->rb->SetVelocity({5, 0, 0});
    engine.RunFrame();
    EXPECT_TRUE(player->timerActive);
    EXPECT_EQ(Physics::Gravity(), (Vec3{0, 0, 0}));
    // The speed drops from 5 to 1 on entering the zone; gravity comes back about two seconds
    // later.
    EXPECT_NEAR(player->rb->Velocity().x, 1, 1e-3);
    engine.RunFor(2.02);
    EXPECT_EQ(Physics::Gravity(), (Vec3{0, -9.81f, 0}));
}

TEST_F(FlightTest, NoContactInTheZoneSendsTheFighterBackThreeSecondsLater) {
    player.object->GetTransform().SetPosition({-0.5f, 0, 0});
    player->flying = true;
    // One frame lets the zone notice the fighter, and the three seconds count from there.
    engine.RunFrame();
    engine.RunFor(2.9);
    EXPECT_TRUE(player->flying);
    engine.RunFor(0.12);
    EXPECT_FALSE(player->flying);
    EXPECT_EQ(log.Count(LogLevel::Info, "Special GO BACK"), 1);
    // The checker must also cancel itself, or it would go on calling after the return.
    EXPECT_FALSE(player->IsInvoking("GoBackSpecialCheker"));
}

TEST_F(FlightTest, WithAContactTheCheckerOnlyCancelsItself) {
    player.object->GetTransform().SetPosition({-0.5f, 0, 0});
    player->flying = true;
    engine.RunFrame();
    // Set once the checker is already waiting, so it has to read the flag when it fires.
    player->isCollided = true;
    engine.RunFor(3.1);
    EXPECT_TRUE(player->flying);
    EXPECT_EQ(log.Count(LogLevel::Info, "Special GO BACK"), 0);
}

TEST_F(FlightTest, TheOpponentTurnsToAStrikingAngleInTheZone) {
    opponent.object->GetTransform().SetPosition({0.5f, 0, 0});
    engine.RunFrame();
    engine.RunFor(0.6);
    const Quat q = opponent.object->GetTransform().Rotation();
    // Euler (a, -90, 0) with a whole a in [-70, -25]: the forward axis tilts by |a|.
    const Vec3 forward = q * Vec3::Forward();
    // The turn of -90 about the vertical axis leaves the height of the forward axis alone, so only
    // a counts: for a = -30 the y part is 0.5 and the tilt 30.
    const float tilt = std::fabs(std::asin(forward.y) * 180 / 3.14159265f);
    EXPECT_GE(tilt, 25 - 0.01f);
    EXPECT_LE(tilt, 70 + 0.01f);
    EXPECT_NEAR(tilt, std::round(tilt), 0.01);
}

TEST_F(FlightTest, TheOpponentSpinsOnlyWhileReleased) {
    IIRotate& spin = opponent.object->AddComponent<IIRotate>();
    engine.RunFrame();
    spin.targetPosX = 3;
    const Quat before = opponent.object->GetTransform().Rotation();
    engine.RunFrames(3);
    EXPECT_NEAR(Quat::Angle(before, opponent.object->GetTransform().Rotation()), 0, 1e-3);
    opponent->Pause();
    opponent->rb->useGravity = false;
    engine.RunFrames(3);
    // Nine degrees in three frames are three a frame with targetPosX at 3.
    EXPECT_NEAR(Quat::Angle(before, opponent.object->GetTransform().Rotation()), 9, 0.05);
    // SetPos() draws a new value each time, so the range 0 to 4 is tried repeatedly.
    for (int i = 0; i < 50; ++i) {
        spin.SetPos();
        EXPECT_GE(spin.targetPosX, 0);
        EXPECT_LE(spin.targetPosX, 4);
    }
}

class TapTest : public FlightTest {
protected:
    void SetUp() override {
        // Must run first: it creates the player and opponent that Menu and TapLogic are given
        // below.
        FlightTest::SetUp();
        gui = &engine.CreateObject("GUI");
        board = &engine.CreateObject("Board");
        menu = &engine.CreateObject("Menu").AddComponentWith<Menu>([&](Menu& m) {
            m.charactersBC = {player.bc, opponent.bc};
        });
        tap = &engine.CreateObject("Tap").AddComponentWith<TapLogic>([&](TapLogic& t) {
            t.playerTransform = player.object;
            t.GUI = gui;
            t.board = board;
            t.menu = menu;
        });
        engine.RunFrame();
    }
    // Plays one whole drag, with one OnDrag and one frame for each horizontal delta.
    void Drag(std::initializer_list<float> deltas) {
        PointerEventData data;
        data.position = {500, 500};
        tap->OnBeginDrag(data);
        for (float dx : deltas) {
            data.delta = {dx, 0};
            tap->OnDrag(data);
            engine.RunFrame();
        }
        tap->OnEndDrag(data);
    }
    SceneObject* gui = nullptr;
    SceneObject* board = nullptr;
    Menu* menu = nullptr;
    TapLogic* tap = nullptr;
};

// On level one the fight waits until the player has dragged both ways; until then the board stays
// and the fighters are paused.
TEST_F(TapTest, OnLevelOneADragOnlyOneWayDoesNotStartTheFight) {
    Drag({10, 10});
    EXPECT_TRUE(board->ActiveSelf());
    EXPECT_TRUE(player->isPause);
}

TEST_F(TapTest, OnLevelOneADragBothWaysStartsTheFightAndHidesTheBoard) {
    Drag({10, -10});
    EXPECT_FALSE(board->ActiveSelf());
    EXPECT_FALSE(player->isPause);
    EXPECT_FALSE(opponent->isPause);
}

TEST_F(TapTest, TheFighterTiltsHalfADegreePerPixelDragged) {
    ScriptedInput& input = engine.System<InputSystem>().Script();
    input.PointerMove({500, 500});
    engine.RunFrame();
    PointerEventData data;
    data.position = {500, 500};
    tap->OnBeginDrag(data);
    // 20 pixels to the left at half a degree each give the -10 degrees expected below.
    input.PointerMove({480, 500});
    engine.RunFrames(2);
    EXPECT_NEAR(Quat::Angle(player.object->GetTransform().Rotation(), Quat::Euler(-10, 90, 0)), 0,
                1e-2);
    tap->OnEndDrag(data);
    // The drag has ended, so another 80 pixels must leave the tilt at -10.
    input.PointerMove({400, 500});
    engine.RunFrames(2);
    EXPECT_NEAR(Quat::Angle(player.object->GetTransform().Rotation(), Quat::Euler(-10, 90, 0)), 0,
                1e-2);
}

}  // namespace
}  // namespace GameTesting
