/*
 * Sends pointer and key events to the ad overlay and checks which ones it keeps from the game and
 * which presses close an ad or the debug menu. The ad service holds the state, the overlay reads
 * it for its text and rectangles, and engine frames move loading and countdowns on. Listeners
 * record how each ad ended. The overlay is never drawn, so positions come from the rectangles it
 * reports.
 */
#include "platform/desktop/ad_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/test_ad_settings.h"

using namespace Platform;

namespace {

// An Object, so that its methods can be registered with the ad callbacks. The arguments are
// ignored; only the kind of ending and the order count.
struct Heard : Object {
    std::vector<std::string> events;
    void Completed(const std::string&, const std::string&) { events.push_back("completed"); }
    void Skipped(const std::string&, const std::string&) { events.push_back("skipped"); }
};

InputEvent Pointer(InputEventType type, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.position = at;
    return e;
}

InputEvent Key(KeyCode key) {
    InputEvent e;
    e.type = InputEventType::KeyDown;
    e.key = key;
    return e;
}

// Frames of a quarter second; ads ready after 1 s, running for 2 s.
class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        ads.Configure(TestAdSettings());
        ads.SetPresentation(AdPresentation::Overlay);
        // Listeners go in before Initialize, and the five frames after it make 1.25 s, enough for
        // the first ads to be ready when a test begins.
        ads.onRewardedAdCompleted.Add(heard, &Heard::Completed);
        ads.onRewardedAdSkipped.Add(heard, &Heard::Skipped);
        ads.onInterstitialCompleted.Add(heard, &Heard::Completed);
        ASSERT_TRUE(ads.Initialize());
        engine.RunFrames(5);
    }
    void TearDown() override { Log::SetConsole(true); }

    // A press and release at `at`; true when the overlay took both.
    bool Click(Vec2 at) {
        // Both events are sent before the answers are combined, so the release still arrives when
        // the press was refused and no half-finished press is left over.
        const bool down = overlay.TakeInput(Pointer(InputEventType::PointerDown, at));
        const bool up = overlay.TakeInput(Pointer(InputEventType::PointerUp, at));
        return down && up;
    }

    // Order matters here: the ad service comes from the engine, and the overlay is built from
    // both.
    Engine engine{EngineConfig{.frameLength = 0.25f}};
    AdMediation& ads = engine.System<AdMediation>();
    AdOverlay overlay{ads, engine.System<Screen>()};
    Heard heard;
};

TEST_F(AdOverlayTest, ShowingAdTakesEveryEventAndCountsDown) {
    EXPECT_FALSE(overlay.Active());
    EXPECT_FALSE(overlay.TakeInput(Pointer(InputEventType::PointerDown, {540, 960})));

    ads.ShowRewardedAd();
    ASSERT_TRUE(overlay.Active());
    EXPECT_EQ(overlay.CountdownText(), "Reward in 2 s");
    // Nothing reaches the game beneath: presses, moves, keys.
    for (const InputEvent& e :
         {Pointer(InputEventType::PointerDown, {540, 960}),
          Pointer(InputEventType::PointerMove, {100, 100}),
          Pointer(InputEventType::PointerUp, {100, 100}), Key(KeyCode::Space)})
        EXPECT_TRUE(overlay.TakeInput(e));
    engine.RunFrames(3);  // 0.75 s watched
    // 1.25 s remain and are rounded up to 2, so the text never promises the reward too soon.
    EXPECT_EQ(overlay.CountdownText(), "Reward in 2 s");
    engine.RunFrames(1);
    EXPECT_EQ(overlay.CountdownText(), "Reward in 1 s");
    // Eight frames in all make the full 2 s, which earns the reward.
    engine.RunFrames(4);
    EXPECT_EQ(overlay.CountdownText(), "Reward earned: close the ad");
    // As an overlay the ad waits for its close button, however long it has run.
    engine.RunFrames(8);
    EXPECT_TRUE(ads.IsShowingAd());
    // The result is reported on closing, not when the reward is earned.
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(AdOverlayTest, CloseSkipsARewardedAdEarlyAndCompletesItAfterTheCountdown) {
    struct Case {
        AdKind kind;
        // Two frames are 0.5 s, well before the end; eight are the whole 2 s.
        int framesWatched;
        const char* heard;
    };
    const Case cases[] = {
        {AdKind::Rewarded, 2, "skipped"},
        {AdKind::Rewarded, 8, "completed"},
        {AdKind::Interstitial, 2, "completed"},  // an interstitial only ever completes
    };
    for (const Case& c : cases) {
        heard.events.clear();
        engine.RunFrames(8);  // the next ad of the kind is ready
        ads.Show(c.kind, "Test");
        ASSERT_TRUE(ads.IsShowingAd());
        engine.RunFrames(c.framesWatched);
        const Rect close = overlay.CloseButton();
        // A press beside the button, or one that slides off it, closes nothing.
        EXPECT_TRUE(Click({close.x - 20, close.y}));
        EXPECT_TRUE(overlay.TakeInput(Pointer(InputEventType::PointerDown, close.Center())));
        // Press and release must both land on the button. The overlay takes this release all the
        // same, because an ad is showing.
        EXPECT_TRUE(overlay.TakeInput(Pointer(InputEventType::PointerUp, {540, 960})));
        EXPECT_TRUE(ads.IsShowingAd());

        EXPECT_TRUE(Click(close.Center()));
        EXPECT_FALSE(ads.IsShowingAd());
        EXPECT_EQ(heard.events, std::vector<std::string>{c.heard}) << c.framesWatched;
    }
}

TEST_F(AdOverlayTest, BannerTakesOnlyThePressesThatLandOnIt) {
    ads.ShowBanner(BannerPosition::Bottom);
    // Gives the banner 1.25 s to load; its strip is read only once it is showing.
    engine.RunFrames(5);
    ASSERT_EQ(ads.GetBannerState(), BannerState::Showing);
    ASSERT_TRUE(overlay.Active());
    const Rect strip = overlay.BannerStrip();
    // The bottom edge is y = 0, so screen y grows upwards.
    EXPECT_EQ(strip.y, 0);
    EXPECT_EQ(strip.width, 1080);

    EXPECT_TRUE(Click(strip.Center()));
    EXPECT_FALSE(Click({540, 960}));
    EXPECT_FALSE(overlay.TakeInput(Key(KeyCode::Space)));
    // A press that began on the game is released to the game, also over the banner.
    EXPECT_FALSE(overlay.TakeInput(Pointer(InputEventType::PointerDown, {540, 960})));
    // Whoever took the press keeps the whole gesture. Otherwise the game would see a press without
    // its release.
    EXPECT_FALSE(overlay.TakeInput(Pointer(InputEventType::PointerMove, strip.Center())));
    EXPECT_FALSE(overlay.TakeInput(Pointer(InputEventType::PointerUp, strip.Center())));

    ads.HideBanner();
    EXPECT_FALSE(overlay.Active());
    EXPECT_FALSE(Click(strip.Center()));
}

TEST_F(AdOverlayTest, DebugMenuIsModalAndItsButtonClosesIt) {
    ads.OpenDebugMenu();
    ASSERT_TRUE(overlay.Active());
    const Rect menu = overlay.DebugMenu();
    const Rect close = overlay.DebugMenuCloseButton();
    // A rectangle leaves out its maximum edge, so the far corner is tested one unit inside.
    EXPECT_TRUE(menu.Contains(close.Min()) && menu.Contains(close.Max() - Vec2{1, 1}));

    EXPECT_TRUE(Click({10, 10}));  // outside the menu, kept from the game all the same
    // The menu holds back pointer events only; keys still go through to the game.
    EXPECT_FALSE(overlay.TakeInput(Key(KeyCode::Space)));
    EXPECT_TRUE(ads.IsDebugMenuOpen());
    EXPECT_TRUE(Click(close.Center()));
    EXPECT_FALSE(ads.IsDebugMenuOpen());
    EXPECT_FALSE(overlay.Active());
}

}  // namespace
