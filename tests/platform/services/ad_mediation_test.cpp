/*
 * Drives the ad system through a headless Engine one fixed frame at a time and checks when ads
 * become ready, how they end and which notifications go out. The fixture's Start() configures,
 * initialises and then subscribes a Recorder, so a test reads its results from the recorder's
 * strings, the captured log and the system's own state. Timing is counted in frames: with the test
 * settings an ad fills in four frames and shows for eight. Tests that need a refused set-up or
 * bare listener lists take the system from the engine themselves instead of calling Start().
 */
#include "platform/services/ad_mediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/services/test_ad_settings.h"

using namespace Platform;

namespace {

// Records every notification as "event:network:location".
struct Recorder : Object {
    std::vector<std::string> heard;
    // Joins the three parts into one string, so a test can compare the whole history, its order
    // and its length with a single vector.
    void Note(const char* what, const std::string& network, const std::string& location) {
        heard.push_back(std::string(what) + ":" + network + ":" + location);
    }
    void InterstitialCompleted(const std::string& n, const std::string& l) {
        Note("interstitial completed", n, l);
    }
    void RewardedCompleted(const std::string& n, const std::string& l) {
        Note("rewarded completed", n, l);
    }
    void RewardedSkipped(const std::string& n, const std::string& l) {
        Note("rewarded skipped", n, l);
    }
    void RewardedInterstitialCompleted(const std::string& n, const std::string& l) {
        Note("rewarded interstitial completed", n, l);
    }
    void RewardedInterstitialSkipped(const std::string& n, const std::string& l) {
        Note("rewarded interstitial skipped", n, l);
    }
    // Binds each notification to its own method, so an event raised on the wrong list shows up
    // under the wrong text. An interstitial has no skipped notification to bind.
    void Subscribe(AdMediation& ads) {
        ads.onInterstitialCompleted.Add(*this, &Recorder::InterstitialCompleted);
        ads.onRewardedAdCompleted.Add(*this, &Recorder::RewardedCompleted);
        ads.onRewardedAdSkipped.Add(*this, &Recorder::RewardedSkipped);
        ads.onRewardedInterstitialCompleted.Add(*this, &Recorder::RewardedInterstitialCompleted);
        ads.onRewardedInterstitialSkipped.Add(*this, &Recorder::RewardedInterstitialSkipped);
    }
};

// The word "secret" in the argument is what a later test searches the log messages for, to show
// that no identifier is printed.
ServiceSettings TestSettings() {
    return TestAdSettings("secret-");
}

// Frames of a quarter second (frame n at n / 4 s), so that the clock's sums are exact.
class AdMediationTest : public ::testing::Test {
protected:
    // Many tests provoke warnings and errors on purpose. The console switch is static, so TearDown
    // must turn it on again for tests that run afterwards.
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    // The order matters: Initialize() fails without settings, and the recorder hears only what is
    // raised after Subscribe(). A failed Initialize() is recorded but does not stop the test, so
    // set-ups meant to fail must not go through here.
    AdMediation& Start(const ServiceSettings& settings = TestSettings()) {
        AdMediation& ads = engine.System<AdMediation>();
        ads.Configure(settings);
        EXPECT_TRUE(ads.Initialize());
        recorder.Subscribe(ads);
        return ads;
    }

    // The members are destroyed in reverse order, so the recorder goes before the engine that
    // holds the system it listens to. Its subscriptions are not removed by hand.
    Engine engine{EngineConfig{.frameLength = 0.25f}};
    LogCapture log;
    Recorder recorder;
};

TEST_F(AdMediationTest, AdsAreReadyAfterTheFillDelayOfUnscaledTime) {
    // With a scale of 0 the scaled clock stands still, so ads that filled by it would never become
    // ready in this test.
    engine.GetTime().SetTimeScale(0);  // a paused game still fills ads
    AdMediation& ads = Start();
    engine.RunFrames(3);  // frames at 0.25 .. 0.75 s
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedAdReady());
    EXPECT_FALSE(ads.IsRewardedInterstitialReady());
    engine.RunFrame();  // at 1 s
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsRewardedAdReady());
    EXPECT_TRUE(ads.IsRewardedInterstitialReady());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AdMediationTest, TheHeadlessPolicyDecidesWhenTheAdsTimeIsUp) {
    struct Case {
        AdKind kind;
        HeadlessAdPolicy policy;
        const char* heard;
    };
    // Each kind appears once under each policy. The interstitial gives the same text in both rows,
    // because skipping it still counts as completing it.
    const Case cases[] = {
        {AdKind::Interstitial, HeadlessAdPolicy::Complete, "interstitial completed"},
        {AdKind::Interstitial, HeadlessAdPolicy::Skip, "interstitial completed"},
        {AdKind::Rewarded, HeadlessAdPolicy::Complete, "rewarded completed"},
        {AdKind::Rewarded, HeadlessAdPolicy::Skip, "rewarded skipped"},
        {AdKind::RewardedInterstitial, HeadlessAdPolicy::Complete,
         "rewarded interstitial completed"},
        {AdKind::RewardedInterstitial, HeadlessAdPolicy::Skip, "rewarded interstitial skipped"},
    };
    ServiceSettings settings = TestSettings();
    AdMediation& ads = Start(settings);
    // Five frames reach 1.25 s, past the 1 s fill time, so all three kinds are loaded before the
    // first row.
    engine.RunFrames(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.heard) + (c.policy == HeadlessAdPolicy::Skip ? " (skip)" : ""));
        // The recorder keeps adding to its list, so without this the comparison at the end of a
        // row would also see the rows before it.
        recorder.heard.clear();
        ads.SetHeadlessPolicy(c.policy);
        // The second row of a kind finds its ad used up by the first and has to wait for the
        // refill. A limit keeps a broken refill from looping forever, and the ASSERT then ends the
        // test before Show() is tried.
        engine.RunUntil([&] { return ads.IsReady(c.kind); }, 10);
        ASSERT_TRUE(ads.IsReady(c.kind));
        ads.Show(c.kind, "level_finished");
        EXPECT_TRUE(ads.IsShowingAd());
        EXPECT_EQ(ads.ShowingKind(), c.kind);
        // The ad is taken when it is shown, not when it ends.
        EXPECT_FALSE(ads.IsReady(c.kind));
        engine.RunFrames(7);  // the last frame before the 2 s are up
        EXPECT_TRUE(recorder.heard.empty());
        // Seven frames are 1.75 s, and 2 - 1.75 leaves 0.25. The exact comparison works because
        // quarter seconds have no rounding error in binary.
        EXPECT_EQ(ads.SecondsLeft(), 0.25);
        engine.RunFrame();
        EXPECT_FALSE(ads.IsShowingAd());
        // Comparing the whole list also proves that the end is reported once and that the location
        // given to Show() comes back unchanged.
        EXPECT_EQ(recorder.heard,
                  (std::vector<std::string>{std::string(c.heard) + ":TestNetwork:level_finished"}));
    }
}

// A timing far past any ad (1e308 s would never load or never end, and a headless run waits
// for every ad's end) is clamped to two minutes, with one warning naming its key.
TEST_F(AdMediationTest, TimingsAboveTwoMinutesAreClampedWithAWarningPerKey) {
    ServiceSettings settings = TestSettings();
    settings.testAdFillSeconds = 1e308;
    settings.testAdSeconds = 1e308;
    AdMediation& ads = Start(settings);
    // The whole list is compared, so the order is fixed too: the fill time is reported before the
    // showing time.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Ad mediation: the services setting \"ads.testFillSeconds\" is above 120 s; "
                  "120 s is used",
                  "Ad mediation: the services setting \"ads.testAdSeconds\" is above 120 s; 120 "
                  "s is used"}));
    // 479 frames of 0.25 s are 119.75 s, one frame short of the clamped 120 s.
    engine.RunFrames(479);
    EXPECT_FALSE(ads.IsRewardedAdReady());
    engine.RunFrame();  // at 120 s
    ASSERT_TRUE(ads.IsRewardedAdReady());
    // Called without a location, so the notification below carries "DefaultLocation". The ad then
    // needs 120 / 0.25 = 480 frames to end.
    ads.ShowRewardedAd();
    engine.RunFrames(480);
    EXPECT_FALSE(ads.IsShowingAd());
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"rewarded completed:TestNetwork:DefaultLocation"}));

    // Two minutes themselves are no fault.
    log.Clear();
    // The limit itself is allowed; the warning is for values above it. Configure() is called here
    // on a system that is already running.
    settings.testAdFillSeconds = settings.testAdSeconds = AdMediation::kMaxTestSeconds;
    ads.Configure(settings);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AdMediationTest, NeverReadyMeansNoAdAndNoBanner) {
    ServiceSettings settings = TestSettings();
    // The policy comes in through the settings here, while other tests change it with
    // SetHeadlessPolicy().
    settings.headlessAdPolicy = HeadlessAdPolicy::NeverReady;
    AdMediation& ads = Start(settings);
    ads.ShowBanner();
    engine.RunFrames(100);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedAdReady());
    EXPECT_FALSE(ads.IsRewardedInterstitialReady());
    // The banner stays in Loading rather than falling back to Hidden, so the request is
    // remembered. Once the policy changes below, it shows without a second ShowBanner().
    EXPECT_EQ(ads.GetBannerState(), BannerState::Loading);
    // Showing an ad that is not ready is refused with a warning and leaves no ad showing.
    ads.ShowRewardedAd();
    EXPECT_FALSE(ads.IsShowingAd());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no rewarded ad is ready"));
    ads.SetHeadlessPolicy(HeadlessAdPolicy::Complete);
    engine.RunFrames(5);
    EXPECT_TRUE(ads.IsRewardedAdReady());
    EXPECT_EQ(ads.GetBannerState(), BannerState::Showing);
}

TEST_F(AdMediationTest, AShownAdIsUsedUpAndTheNextLoadsAfterItsEnd) {
    AdMediation& ads = Start();
    engine.RunFrames(5);
    ads.ShowInterstitial();
    // The refused call must not use up the rewarded ad, which is why it is still ready below.
    ads.ShowRewardedAd();  // one at a time
    EXPECT_EQ(ads.ShowingKind(), AdKind::Interstitial);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "another ad is showing"));
    EXPECT_TRUE(ads.IsRewardedAdReady());
    // Eight frames are the full 2 s. The refill is counted from this end and not from the Show()
    // call; otherwise the interstitial would already be ready here.
    engine.RunFrames(8);
    EXPECT_FALSE(ads.IsShowingAd());
    EXPECT_FALSE(ads.IsInterstitialReady());
    engine.RunFrames(3);
    EXPECT_FALSE(ads.IsInterstitialReady());
    engine.RunFrame();  // 1 s after the end
    EXPECT_TRUE(ads.IsInterstitialReady());
    // A single entry shows that the refused rewarded ad raised no notification.
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"interstitial completed:TestNetwork:DefaultLocation"}));
}

TEST_F(AdMediationTest, TheOverlayWaitsForItsCloseButton) {
    AdMediation& ads = Start();
    ads.SetPresentation(AdPresentation::Overlay);
    engine.RunFrames(5);

    // One frame of 0.25 s leaves 1.75 of the 2 s, so the close comes early and no reward is due.
    ads.ShowRewardedAd("x2");
    engine.RunFrame();
    EXPECT_EQ(ads.SecondsLeft(), 1.75);
    ads.Close();  // early: skipped
    EXPECT_FALSE(ads.IsShowingAd());

    ads.ShowRewardedInterstitial("p");
    // Twenty frames are 5 s, well past the ad's 2 s. The time left stops at 0 instead of going
    // negative, and the ad waits for Close().
    engine.RunFrames(20);  // nothing ends it by itself
    EXPECT_TRUE(ads.IsShowingAd());
    EXPECT_EQ(ads.SecondsLeft(), 0);
    ads.Close();  // after its time: watched

    engine.RunFrames(5);
    // Closed with its full time left, yet it is reported as completed, unlike the rewarded ad
    // above.
    ads.ShowInterstitial("i");
    ads.Close();  // an interstitial only completes
    engine.RunFrames(5);
    ads.ShowRewardedAd("x2");
    // Complete() ends the ad as watched whatever time is left. The Close() after it must add no
    // entry to the list below.
    ads.Complete();
    ads.Close();  // nothing shows any more
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{
                                  "rewarded skipped:TestNetwork:x2",
                                  "rewarded interstitial completed:TestNetwork:p",
                                  "interstitial completed:TestNetwork:i",
                                  "rewarded completed:TestNetwork:x2",
                              }));
}

TEST_F(AdMediationTest, TheBannerLoadsOnceAndShowsUntilHidden) {
    AdMediation& ads = Start();
    EXPECT_EQ(ads.GetBannerState(), BannerState::Hidden);
    ads.ShowBanner(BannerPosition::Bottom);
    EXPECT_EQ(ads.GetBannerState(), BannerState::Loading);
    EXPECT_EQ(ads.GetBannerPosition(), BannerPosition::Bottom);
    engine.RunFrames(5);
    EXPECT_EQ(ads.GetBannerState(), BannerState::Showing);
    ads.HideBanner();
    EXPECT_EQ(ads.GetBannerState(), BannerState::Hidden);
    ads.ShowBanner();
    // No frame runs between the two calls, so a banner that has loaded once goes straight to
    // Showing and skips Loading.
    EXPECT_EQ(ads.GetBannerState(), BannerState::Showing);
}

TEST_F(AdMediationTest, AListenerMayShowTheNextAdFromItsNotification) {
    struct Chain : Object {
        AdMediation* ads = nullptr;
        int calls = 0;
        void Again(const std::string&, const std::string&) {
            // The counter limits the chain to one further ad, however often the notification
            // arrives.
            if (++calls == 1) ads->ShowRewardedAd("second");
        }
    } chain;
    AdMediation& ads = Start();
    chain.ads = &ads;
    ads.onInterstitialCompleted.Add(chain, &Chain::Again);
    engine.RunFrames(5);
    ads.ShowInterstitial();
    // The interstitial ends on the eighth frame and the listener shows the rewarded ad inside that
    // notification. This works only if the first ad no longer counts as showing when its listeners
    // are called; otherwise the new one would be refused. On the ninth frame the rewarded ad still
    // has time left.
    engine.RunFrames(9);
    EXPECT_TRUE(ads.IsShowingAd());
    EXPECT_EQ(ads.ShowingKind(), AdKind::Rewarded);
}

TEST_F(AdMediationTest, SettingUpWithoutWhatItNeedsIsReportedWithoutIdentifiers) {
    {
        LogCapture local;
        AdMediation& ads = engine.System<AdMediation>();
        // Nothing has been configured yet, so Initialize() refuses and reports it.
        EXPECT_FALSE(ads.Initialize());
        EXPECT_TRUE(local.Contains(LogLevel::Error, "Ad mediation has no services settings"));
        ads.ShowBanner();
        EXPECT_TRUE(local.Contains(LogLevel::Error, "not initialised; the banner is not shown"));
        // Starts from complete settings and clears one value, so the missing app key is the only
        // possible cause of the failure.
        ServiceSettings noKey = TestSettings();
        noKey.adAppKey.clear();
        ads.Configure(noKey);
        EXPECT_FALSE(ads.Initialize());
        EXPECT_TRUE(local.Contains(LogLevel::Error, "name no app key; ads are off"));
    }
    ServiceSettings noRewarded = TestSettings();
    noRewarded.rewardedUnitId.clear();
    // A missing ad unit turns off only its own kind. Initialize() still succeeds, and it does so
    // after the two refused attempts above.
    AdMediation& ads = Start(noRewarded);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no ad unit for the rewarded ad; it is never ready"));
    engine.RunFrames(10);
    EXPECT_FALSE(ads.IsRewardedAdReady());
    EXPECT_TRUE(ads.IsInterstitialReady());
    for (const LogEntry& e : log.Entries())
        EXPECT_EQ(e.message.find("secret"), std::string::npos) << e.message;
}

TEST_F(AdMediationTest, ListenersAreTakenOffByOwnerAndFunction) {
    // The listener list works without Configure() or Initialize(); the test calls Invoke() itself.
    AdMediation& ads = engine.System<AdMediation>();
    Recorder a, b;
    // Deactivation and reactivation remove and add again: one registration stays.
    for (int i = 0; i < 3; ++i) {
        ads.onRewardedAdCompleted.Add(a, &Recorder::RewardedCompleted);
        ads.onRewardedAdCompleted.Remove(a, &Recorder::RewardedCompleted);
    }
    ads.onRewardedAdCompleted.Add(a, &Recorder::RewardedCompleted);
    ads.onRewardedAdCompleted.Add(b, &Recorder::RewardedCompleted);
    // A listener is identified by owner and function together, so the right owner with another
    // function matches nothing.
    ads.onRewardedAdCompleted.Remove(a, &Recorder::RewardedSkipped);  // not added: no change
    EXPECT_EQ(ads.onRewardedAdCompleted.Count(), 2);
    ads.onRewardedAdCompleted.Remove(b, &Recorder::RewardedCompleted);
    ads.onRewardedAdCompleted.Invoke("n", "l");
    EXPECT_EQ(a.heard, (std::vector<std::string>{"rewarded completed:n:l"}));
    EXPECT_TRUE(b.heard.empty());
    {
        // Goes out of scope without a Remove(), so the list still holds its entry when Invoke()
        // runs next. Calling it would reach a dead object.
        Recorder gone;
        ads.onRewardedAdCompleted.Add(gone, &Recorder::RewardedCompleted);
    }
    ads.onRewardedAdCompleted.Invoke("n", "l");  // a destroyed owner is skipped
    // The destroyed owner does not stop the call from reaching the listeners that remain.
    EXPECT_EQ(a.heard.size(), 2u);
}

// Opening and closing change the flag at once; no frame is run in between.
TEST_F(AdMediationTest, TheDebugMenuIsAStateTheFrontEndDraws) {
    AdMediation& ads = Start();
    EXPECT_FALSE(ads.IsDebugMenuOpen());
    ads.OpenDebugMenu();
    EXPECT_TRUE(ads.IsDebugMenuOpen());
    ads.CloseDebugMenu();
    EXPECT_FALSE(ads.IsDebugMenuOpen());
}

}  // namespace
