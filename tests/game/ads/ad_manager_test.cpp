/*
 * Checks the ad manager by sending it game broadcasts or calling its draw rules directly, then
 * reading back the recorded events, the log, the stored counter and the state of the ad facility.
 * Apart from the relay test, each test begins with StartAds. A test that needs an ad on screen
 * then runs WaitForFill, and WaitForAdEnd before the next show, because the fill delay and the ad
 * length pass in run frames. The chance rules take the draw as an argument, so their limits can be
 * tested exactly.
 */
#include "game/ads/ad_manager.h"

#include <gtest/gtest.h>

#include "framework/catalogues/system_events.h"
#include "framework/messenger/messenger.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/events_manager.h"
#include "game/ads/mediation_debugger_button.h"

namespace GameTesting {
namespace {

using Vorn::Messenger;
using Vorn::MessengerMode;

// Does not require a listener, so a test may send an event nobody handles, as the relay test does
// once its object is destroyed.
void Send(std::string_view name) {
    Messenger<>::Broadcast(name, MessengerMode::DONT_REQUIRE_LISTENER);
}

TEST_F(AdsTest, FirstRunInitialisesTheFacilityAndRequestsTheBanner) {
    StartAds();
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_NE(ads.GetBannerState(), BannerState::Hidden);
    EXPECT_EQ(ads.GetBannerPosition(), BannerPosition::Bottom);
    EXPECT_EQ(events, (std::vector<std::string>{"banner_started"}));
    EXPECT_EQ(log.Count(LogLevel::Info, "Banner Started"), 1);
}

TEST_F(AdsTest, BannerEventsFollowTheLevelEvents) {
    StartAds();
    // Drops the banner_started that StartAds recorded, so the list below holds just what the three
    // level events add.
    events.clear();
    Send(PekEvents::NEW_LEVEL_START);
    Send(PekEvents::LEVEL_WIN);
    Send(PekEvents::LEVEL_FAILED);
    EXPECT_EQ(events,
              (std::vector<std::string>{"banner_started", "banner_complete", "banner_complete"}));
    EXPECT_EQ(log.Count(LogLevel::Info, "Banner Complete"), 2);
}

// The restart rule: the draw first, then readiness, then the counter.
TEST_F(AdsTest, RestartInterstitialRule) {
    struct Case {
        int adcount;
        float draw;
        bool ready;
        bool shown;
        int counterAfter;
    };
    // The rows sit on both sides of each limit: a counter of 3 shows while 2 does not, and a draw
    // of 0.5 passes while 0.51 fails. A shown ad resets the counter to 0; a refusal leaves it as
    // it was, whatever the reason.
    const Case cases[] = {
        {3, 0.3f, true, true, 0},   {2, 0.3f, true, false, 2},  {3, 0.5f, true, true, 0},
        {3, 0.51f, true, false, 3}, {7, 0.2f, true, true, 0},   {0, 0.0f, true, false, 0},
        {4, 1.0f, true, false, 4},  {5, 0.2f, false, false, 5},  // never ready: last
    };
    StartAds();
    WaitForFill();
    bool showingAtBroadcast = true;
    struct Watch : Object {
        AdMediation* ads;
        bool* showing;
        void Heard() { *showing = ads->IsShowingAd(); }
    } watch;
    watch.ads = &ads;
    watch.showing = &showingAtBroadcast;
    Messenger<>::AddListener<&Watch::Heard>(PekEvents::INTERSTITIAL_AD_SHOW, &watch);
    for (const Case& c : cases) {
        SCOPED_TRACE("adcount " + std::to_string(c.adcount) + ", draw " + std::to_string(c.draw) +
                     (c.ready ? ", ready" : ", not ready"));
        store.SetInt("adcount", c.adcount);
        // Puts the row's counter on disk before the rule runs, so the OnDisk check also holds for
        // rows where the rule writes nothing, and a reset to 0 has to reach the disk to pass.
        store.Flush();
        ads.SetHeadlessPolicy(c.ready ? HeadlessAdPolicy::Complete : HeadlessAdPolicy::NeverReady);
        if (c.ready) {
            ASSERT_TRUE(ads.IsInterstitialReady());
        }
        // Starts at true so that a missing broadcast fails too: the value turns false only if the
        // listener runs while no ad is on screen.
        showingAtBroadcast = true;
        log.Clear();
        adManager->RestartInterstitialRule(c.draw);
        EXPECT_EQ(ads.IsShowingAd(), c.shown);
        EXPECT_EQ(store.GetInt("adcount"), c.counterAfter);
        EXPECT_EQ(OnDisk("adcount"), c.counterAfter);
        // The counter is logged once the draw and the readiness have passed.
        EXPECT_EQ(log.Count(LogLevel::Info, std::to_string(c.adcount)),
                  c.draw <= 0.5f && c.ready ? 1 : 0);
        if (c.shown) {
            EXPECT_FALSE(showingAtBroadcast) << "INTERSTITIAL_AD_SHOW comes before the show";
            WaitForAdEnd();
            EXPECT_EQ(events.back(), "interstitial_complete placement=\"level_finished\"");
            // The next ready row asserts readiness at once, so the facility gets its fill delay
            // again after each show.
            WaitForFill();
        }
    }
    Messenger<>::RemoveListener<&Watch::Heard>(PekEvents::INTERSTITIAL_AD_SHOW, &watch);
}

TEST_F(AdsTest, RestartGameRunsTheRuleWithTheEnginesDraw) {
    // A fixed seed makes the draws repeat from run to run. With the counter at 3 only the draw
    // decides, so about 10 of the 20 restarts should show an ad; the bounds accept 4 to 16.
    engine.GetRandom().Seed(7);
    StartAds();
    WaitForFill();
    store.SetInt("adcount", 3);
    int shown = 0;
    for (int i = 0; i < 20; ++i) {
        Send(PekEvents::RESTART_GAME);
        if (ads.IsShowingAd()) {
            ++shown;
            EXPECT_EQ(store.GetInt("adcount"), 0);
            WaitForAdEnd();
            WaitForFill();
            // The show reset the counter to 0, and at 0 the rule would refuse every later draw.
            store.SetInt("adcount", 3);
        }
    }
    // About half the draws pass.
    EXPECT_GT(shown, 3);
    EXPECT_LT(shown, 17);
}

TEST_F(AdsTest, FacilitySubscriptionsFollowActivation) {
    StartAds();
    auto counts = [&] {
        return std::vector<int>{ads.onInterstitialCompleted.Count(),
                                ads.onRewardedAdCompleted.Count(), ads.onRewardedAdSkipped.Count(),
                                ads.onRewardedInterstitialCompleted.Count(),
                                ads.onRewardedInterstitialSkipped.Count()};
    };
    EXPECT_EQ(counts(), std::vector<int>(5, 1));
    // Repeats the cycle because a leftover subscription shows as a count above 0 while inactive,
    // and a doubled one as 2 after activation.
    for (int i = 0; i < 3; ++i) {
        managerObject->SetActive(false);
        EXPECT_EQ(counts(), std::vector<int>(5, 0));
        managerObject->SetActive(true);
        EXPECT_EQ(counts(), std::vector<int>(5, 1));
    }
}

TEST_F(AdsTest, RewardedInterstitialResultsReachTheirLists) {
    StartAds(HeadlessAdPolicy::Skip);
    int completed = 0, skipped = 0;
    struct Count : Object {
        int* n;
        void Bump() { ++*n; }
    } c1, c2;
    c1.n = &completed;
    c2.n = &skipped;
    adManager->onIntertitialRewardedAdCompleted.Add(c1, &Count::Bump);
    adManager->onIntertitialRewardedAdSkipped.Add(c2, &Count::Bump);
    // Called before the fill delay has passed, so no ad is ready and the log reads "false"; the
    // same call after WaitForFill logs "true".
    adManager->ShowNewRewardedAd();
    EXPECT_EQ(log.Count(LogLevel::Info, "false"), 1);
    WaitForFill();
    adManager->ShowNewRewardedAd();
    EXPECT_EQ(log.Count(LogLevel::Info, "true"), 1);
    WaitForAdEnd();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(skipped, 1);
}

TEST_F(AdsTest, SceneLoadInterstitialStaysArmedUntilADrawPasses) {
    StartAds();
    WaitForFill();
    // Arms the rule once. The failed draw of 0.75 must not use that up, since 0.2 then shows an ad
    // without a second call.
    adManager->TryToShowAdOnRestarLevel();
    adManager->SceneLoadInterstitialRule(0.75f);  // not below the chance
    EXPECT_FALSE(ads.IsShowingAd());
    adManager->SceneLoadInterstitialRule(0.2f);
    EXPECT_TRUE(ads.IsShowingAd());
    WaitForAdEnd();
    WaitForFill();
    // Disarmed: a later scene load shows nothing.
    Send(Vorn::SystemEvents::SCENE_LOADING_COMPLETED);
    EXPECT_FALSE(ads.IsShowingAd());
}

TEST_F(AdsTest, RelayLogsTheInterstitialStart) {
    SceneObject& o = engine.CreateObject("Events");
    EventsManager& relay = o.AddComponent<EventsManager>();
    engine.RunFrame();
    Send(PekEvents::INTERSTITIAL_AD_SHOW);
    // StartAds is not called in this test, so no ad manager adds events and the whole list comes
    // from the relay.
    EXPECT_EQ(events,
              (std::vector<std::string>{"interstitial_started placement=\"level_restart\""}));
    // It never becomes the singleton and stays with its scene.
    EXPECT_FALSE(EventsManager::Instance().IsSet());
    engine.DestroyImmediate(o);
    (void)relay;
    events.clear();
    Send(PekEvents::INTERSTITIAL_AD_SHOW);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdsTest, DebugButtonOpensTheMenuAfterAHoldOrATap) {
    StartAds();
    auto& button = engine.CreateObject("Debug").AddComponent<MediationDebuggerButton>();
    engine.RunFrame();
    PointerEventData data;
    button.OnPointerDown(data);
    // The exit cancels the hold: 6 s later, longer than the second hold needs, the menu is still
    // closed.
    button.OnPointerExit(data);
    RunSeconds(6);
    EXPECT_FALSE(ads.IsDebugMenuOpen());
    button.OnPointerDown(data);
    // At 0.02 s a frame this is 245 frames and the next step adds 10, so the checks bracket the
    // hold time between 4.9 s and 5.1 s.
    RunSeconds(4.9);
    EXPECT_FALSE(ads.IsDebugMenuOpen());
    RunSeconds(0.2);
    EXPECT_TRUE(ads.IsDebugMenuOpen());
}

}  // namespace
}  // namespace GameTesting
