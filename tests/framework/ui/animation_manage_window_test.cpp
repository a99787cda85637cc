/*
 * Checks that a window request plays the closing clip on the old window and the opening clip on
 * the new one, and that a clip that cannot be played is logged as an error. The windows come from
 * the menu fixture, with an animation player added here. Clips are found by name, and their effect
 * is read from the scale of the window's transform.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/animation_manage_window.h"
#include "menu_fixture.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"

using Platform::Animation;
using Platform::AnimationClip;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Vec3;
using Platform::Vec3Curve;
using Vorn::UI::AnimationManageWindow;
using Vorn::UI::Window;

namespace {

using namespace Vorn::UI::Testing;

// Scales all three axes alike, from one value to the other in a quarter of a second.
std::shared_ptr<const AnimationClip> ScaleClip(std::string name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = 0.25f;
    clip->localScale = Vec3Curve::Linear(0, Vec3::One() * from, 0.25f, Vec3::One() * to);
    return clip;
}

class AnimationManageWindowTest : public MenuFixture {
protected:
    // A window that grows in when opened and shrinks away when closed.
    Window& AnimatedWindow(const WindowSpec& desc, bool withClips = true) {
        Window& w = AddWindow(desc);
        Animation& player = w.GetObject().AddComponent<Animation>();
        // The clip names must match those the manager plays. Without clips the player is still
        // added, which gives the case of a player with nothing to play.
        if (withClips) {
            player.AddClip(ScaleClip("OpenWindow_animation", 0, 1));
            player.AddClip(ScaleClip("CloseWindow_animation", 1, 0));
        }
        return w;
    }
};

TEST_F(AnimationManageWindowTest, OpeningPlaysTheOpenClipOnTheInactiveWindow) {
    LogCapture log;
    AddController<AnimationManageWindow>();
    Window& main = AnimatedWindow({"MainMenu"});
    Window& shop = AnimatedWindow({"Shop"});
    ASSERT_FALSE(shop.GetObject().ActiveSelf());

    Request("Shop");
    EXPECT_TRUE(shop.GetObject().ActiveSelf());
    EXPECT_TRUE(shop.GetComponent<Animation>()->IsPlaying("OpenWindow_animation"));
    EXPECT_TRUE(main.GetComponent<Animation>()->IsPlaying("CloseWindow_animation"));
    // Twice the clip length of 0.25 s, so both clips have reached their end values.
    engine->RunFor(0.5);
    // Closing leaves the object active: the clip has made it disappear.
    EXPECT_TRUE(main.GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(main.GetTransform().LocalScale().x, 0);
    EXPECT_FLOAT_EQ(shop.GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(AnimationManageWindowTest, ClipsNotPlayedAreReported) {
    LogCapture log;
    AddController<AnimationManageWindow>();
    AnimatedWindow({"MainMenu"}, false);
    AddWindow({"Shop"});  // no animation player at all
    Request("Shop");
    // MainMenu has a player without clips and Shop has no player, yet both give the same kind of
    // error. The order shows that the old window is closed before the new one is opened.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Lines{"Close window animation error", "Open window animation error"}));
}

}  // namespace
