/*
 * Moves three bodies from ten units away to the origin, where the trigger zone is, and reads from
 * the recorder's log which entries fired the hook.
 */
#include "framework/components/event_hook_on_trigger_enter.h"

#include <gtest/gtest.h>

#include "zone_fixture.h"

namespace ZoneTesting {
namespace {

TEST_F(ZoneTest, TheTriggerHookFiresOnTargetTagsExceptIgnoredColliders) {
    SceneObject& ignored = Body("Ignored", "Player", 0, {10, 0, 0});
    auto& hook = Zone<Vorn::EventHookOnTriggerEnter>([&](Vorn::EventHookOnTriggerEnter& h) {
        h.targetTags = {"Player"};
        h.ignoreColliders = {ignored.GetComponent<Collider>()};
        h.AddListener(recorder, &Recorder::Callback);
    });
    SceneObject& player = Body("Hero", "Player", 0, {10, 3, 0});
    SceneObject& enemy = Body("Enemy", "Enemy", 0, {10, -3, 0});
    engine.RunFrames(2);

    // Entered one after the other, the ignored collider with the right tag and the enemy must stay
    // silent, so the single callback is the player's.
    for (SceneObject* body : {&ignored, &enemy, &player})
        MoveTo(*body, {0, 0, 0});
    EXPECT_EQ(recorder.log, (Strings{"callback"}));

    MoveTo(player, {10, 3, 0});
    hook.SetEnabled(false);
    MoveTo(player, {0, 0, 0});
    EXPECT_EQ(recorder.log.size(), 1u);
}

}  // namespace
}  // namespace ZoneTesting
