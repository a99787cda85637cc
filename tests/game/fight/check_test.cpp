/*
 * Hands a collision straight to the opponent's `check` component and looks for the touched
 * collider's name in the log. The name is logged when the other object carries a `check` too; a
 * plain wall leaves the count at 1.
 */
#include <gtest/gtest.h>

#include "game/fight/check.h"
#include "game/game_fixture.h"

namespace GameTesting {
namespace {

class CheckTest : public GameTest {};

TEST_F(CheckTest, TheOtherRootLogsTheNameOfTheTouchedCollider) {
    Arena();
    player.object->AddComponent<check>();
    engine.RunFrame();
    Collision col;
    col.object = player.object;
    ContactPoint cp;
    cp.thisCollider = opponent.Part("3RA");
    col.contacts.push_back(cp);
    check& own = opponent.object->AddComponent<check>();
    ComponentHooks::CollisionEnter(own, col);
    EXPECT_EQ(log.Count(LogLevel::Info, "3RA"), 1);

    // Without a logger on the other root nothing is logged.
    col.object = &engine.CreateObject("Wall");
    ComponentHooks::CollisionEnter(own, col);
    EXPECT_EQ(log.Count(LogLevel::Info, "3RA"), 1);
}

}  // namespace
}  // namespace GameTesting
