/*
 * Checks which stance a fighter holds and how its joints follow it. A pose reaches nowPos from a
 * button press or from a direct changePos(), and the physics steps then turn the joints to it.
 * Each test runs one frame after Arena(), which by itself starts nothing.
 */
#include <gtest/gtest.h>

#include "framework/messenger/messenger.h"
#include "game/fight/change_pos_script.h"
#include "game/fight/pek_events.h"
#include "game/game_fixture.h"

namespace GameTesting {
namespace {

using Pose = BaseCharacter::positionsPlayer;

class PoseTest : public GameTest {};

TEST_F(PoseTest, BothFightersHoldTheFirstPoseAndAreFrozenAtSceneLoad) {
    Arena();
    engine.RunFrame();
    for (const Fighter* f : {&player, &opponent}) {
        EXPECT_EQ((*f)->nowPos, (*f)->pos1) << f->object->Name();
        EXPECT_TRUE((*f)->isPause);
        EXPECT_TRUE((*f)->rb->isKinematic);
        // Fatal, because the checks below index posList up to 5 and must not run on a shorter
        // list.
        ASSERT_EQ((*f)->posList.size(), 6u);
    }
    // The list skips pos3: index 2 is pos4, and pos7 differs from pos4 only in its legs.
    EXPECT_EQ(player->posList[2], player->pos4);
    EXPECT_EQ(player->posList[5], player->pos7);
    EXPECT_EQ(player->pos4.RS, (Vec3{-16, 339, -92}));
    EXPECT_EQ(player->pos1.LS, (Vec3{63.664f, 25.105f, -118.523f}));
    EXPECT_EQ(player->pos7.RL.z, -180);
    EXPECT_EQ(player->pos6.RL.z, 180);
}

// An id is an index into posList, so 3 gives pos5 and 1 gives pos2. Pressing the current id again
// falls back to pos1 without a broadcast, hence two broadcasts for four presses.
TEST_F(PoseTest, ButtonsPressedThreeThreeThreeOneGiveFiveOneOneTwo) {
    Arena();
    engine.RunFrame();
    ChangePosScript& buttons = engine.CreateObject("Buttons").AddComponentWith<ChangePosScript>(
        [&](ChangePosScript& c) { c.BC = player.bc; });
    int broadcasts = 0;
    int* counter = &broadcasts;
    Vorn::Messenger<>::AddListener(PekEvents::ON_NEW_POS_SET, [counter] { ++*counter; });

    std::vector<Pose> seen;
    for (int id : {3, 3, 3, 1}) {
        buttons.changePos(id);
        seen.push_back(player->nowPos);
    }
    EXPECT_EQ(seen, (std::vector<Pose>{player->pos5, player->pos1, player->pos1, player->pos2}));
    EXPECT_EQ(broadcasts, 2);
    EXPECT_EQ(buttons.currentID, 1);

    // posList[0] is pos1 as well, so the pose alone cannot tell the two paths apart; the unchanged
    // count shows the repeat path.
    buttons.currentID = 0;
    buttons.changePos(0);
    EXPECT_EQ(player->nowPos, player->pos1);
    EXPECT_EQ(broadcasts, 2);
}

TEST_F(PoseTest, AJointTurnedByAnythingElseIsBackInPoseAtTheNextStep) {
    Arena();
    engine.RunFrame();
    player->changePos(player->pos2);
    engine.RunFrame();
    Transform& shoulder = player->Ls->GetTransform();
    shoulder.SetLocalEulerAngles({5, 5, 5});
    engine.RunFrame();
    // One rotation can be written as several Euler triples, so the pose takes the same trip
    // through a quaternion before it is compared.
    const Vec3 expected = Quat::Euler(player->pos2.LS).EulerAngles();
    EXPECT_NEAR(shoulder.LocalEulerAngles().x, expected.x, 1e-3);
    EXPECT_NEAR(shoulder.LocalEulerAngles().y, expected.y, 1e-3);
    EXPECT_NEAR(shoulder.LocalEulerAngles().z, expected.z, 1e-3);
}

}  // namespace
}  // namespace GameTesting
