/*
 * Runs the demo scene in an engine and checks it twice: 3 seconds in, with the bonus taken and
 * still running, and at 5.5 seconds, once it has ended.
 */
#include "content/components_demo.h"

#include <gtest/gtest.h>

#include "content/build_list.h"
#include "content/demo_notes.h"
#include "framework/components/ability_controller.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/ui/gui_system.h"

using namespace Platform;

namespace {

TEST(ComponentsDemo, TheHeroFiresTheZoneHookTakesTheBonusAndTheWindowShows) {
    Vorn::ResetFrameworkForTests();
    Log::SetConsole(false);
    {
        // The inner scope destroys the engine and its scene before the closing reset clears the
        // framework's shared state.
        Engine engine;
        RegisterBuildList(engine);
        ASSERT_TRUE(engine.GetScenes().LoadNow(kComponentsDemoSceneName));
        // At that pace 3 seconds cover 9 units, ending near x = 3.
        engine.RunFor(3);  // the hero walks from x = -6 at 3 units a second
        auto* notes = engine.FindObjectOfType<DemoNotes>();
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->zoneEntries, 1);
        EXPECT_EQ(notes->bonusesStarted, 1);
        EXPECT_EQ(engine.Find("BonusPickup"), nullptr);  // taken
        SceneObject* holder = engine.FindObjectOfType<Vorn::AbilityController>()->AbilityParent();
        // The one child is the running bonus; the holder must be empty again after it ends.
        EXPECT_EQ(holder->GetTransform().Children().size(), 1u);

        engine.RunFor(2.5);
        EXPECT_EQ(notes->bonusesEnded, 1);
        EXPECT_TRUE(holder->GetTransform().Children().empty());
        bool window = false;
        for (const GuiCommand& c : engine.System<GuiSystem>().Commands())
            window = window || (c.type == GuiCommandType::BeginWindow && c.text == "FPS Display");
        EXPECT_TRUE(window);
    }
    Vorn::ResetFrameworkForTests();
}

}  // namespace
