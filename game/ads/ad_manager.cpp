/*
 * Decides when ads are shown and passes their results on. Messenger events reach the Show methods,
 * which check readiness and, for interstitials, a random draw before asking the mediation
 * facility; restarts also need a high enough stored count. The facility's completion and skip
 * events come back to the handlers, which log them or invoke this object's callback lists. The
 * scene-load interstitial has its own path: arming adds a listener, and armedForSceneLoad_ counts
 * those listeners so that each can be removed.
 */
#include "game/ads/ad_manager.h"

#include <string>

#include "framework/catalogues/system_events.h"
#include "framework/messenger/messenger.h"
#include "game/fight/game_analytics.h"
#include "game/fight/pek_events.h"
#include "game/meta/settings_keys.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_mediation.h"
#include "platform/storage/settings_store.h"

using namespace Platform;
using Vorn::Messenger;
using Vorn::MessengerMode;
using Vorn::SystemEvents;

AdManager::AdManager() {
    BindOperation("ShowAd", &AdManager::ShowAd);
}

AdMediation& AdManager::Ads() {
    return GetEngine().System<AdMediation>();
}

// OnDestroy mirrors this list; a listener added here needs its removal there.
void AdManager::AwakeInitialization() {
    Messenger<>::AddListener<&AdManager::ShowInrestitialAd>(PekEvents::RESTART_GAME, this);
    Messenger<>::AddListener<&AdManager::ShowRewardedAd>(PekEvents::X2_REWARDED_REQUEST, this);
    Messenger<>::AddListener<&AdManager::BannerCompleteEvents>(PekEvents::LEVEL_WIN, this);
    Messenger<>::AddListener<&AdManager::BannerCompleteEvents>(PekEvents::LEVEL_FAILED, this);
    Messenger<>::AddListener<&AdManager::BannerStartEvent>(PekEvents::NEW_LEVEL_START, this);
}

void AdManager::OnDestroy() {
    // A copy destroyed on creation never registered.
    if (Instance().GetEvenIfDestroyed() != this) return;
    Messenger<>::RemoveListener<&AdManager::ShowInrestitialAd>(PekEvents::RESTART_GAME, this);
    Messenger<>::RemoveListener<&AdManager::ShowRewardedAd>(PekEvents::X2_REWARDED_REQUEST, this);
    Messenger<>::RemoveListener<&AdManager::BannerCompleteEvents>(PekEvents::LEVEL_WIN, this);
    Messenger<>::RemoveListener<&AdManager::BannerCompleteEvents>(PekEvents::LEVEL_FAILED, this);
    Messenger<>::RemoveListener<&AdManager::BannerStartEvent>(PekEvents::NEW_LEVEL_START, this);
    // The messenger holds one ShowAd registration per arming, so two armings still pending take
    // two passes; each pass lowers the count, which ends the loop.
    while (armedForSceneLoad_ > 0)
        DisarmSceneLoadInterstitial();
}

void AdManager::DisarmSceneLoadInterstitial() {
    if (armedForSceneLoad_ == 0) return;
    --armedForSceneLoad_;
    Messenger<>::RemoveListener<&AdManager::ShowAd>(SystemEvents::SCENE_LOADING_COMPLETED, this);
}

void AdManager::OnEnable() {
    if (subscribed_) return;
    subscribed_ = true;
    AdMediation& ads = Ads();
    ads.onInterstitialCompleted.Add(*this, &AdManager::InterstitialAdCompletedHandler);
    ads.onRewardedAdCompleted.Add(*this, &AdManager::RewardedAdCompletedHandler);
    ads.onRewardedAdSkipped.Add(*this, &AdManager::RewardedAdSkippedHandler);
    ads.onRewardedInterstitialCompleted.Add(*this,
                                            &AdManager::IntertitialRewardedAdCompletedHandler);
    ads.onRewardedInterstitialSkipped.Add(*this, &AdManager::IntertitialRewardedAdSkippedHandler);
}

void AdManager::OnDisable() {
    // The flag pairs each removal with an earlier OnEnable.
    if (!subscribed_) return;
    subscribed_ = false;
    AdMediation& ads = Ads();
    ads.onInterstitialCompleted.Remove(*this, &AdManager::InterstitialAdCompletedHandler);
    ads.onRewardedAdCompleted.Remove(*this, &AdManager::RewardedAdCompletedHandler);
    ads.onRewardedAdSkipped.Remove(*this, &AdManager::RewardedAdSkippedHandler);
    ads.onRewardedInterstitialCompleted.Remove(*this,
                                               &AdManager::IntertitialRewardedAdCompletedHandler);
    ads.onRewardedInterstitialSkipped.Remove(*this,
                                             &AdManager::IntertitialRewardedAdSkippedHandler);
}

void AdManager::Start() {
    // Initialisation comes before the banner request, the first ad asked for here.
    Ads().Initialize();
    ShowBannerAd();
}

void AdManager::ShowBannerAd() {
    Ads().ShowBanner(BannerPosition::Bottom);
    LogGameEvent("banner_started");
    Log::Info("Banner Started");
}

// Asks for no new banner: it only logs a start for the new level, to match the completion logged
// at a win or a failure.
void AdManager::BannerStartEvent() {
    LogGameEvent("banner_started");
    Log::Info("Banner Started");
}

void AdManager::BannerCompleteEvents() {
    LogGameEvent("banner_complete");
    Log::Info("Banner Complete");
}

void AdManager::ShowInrestitialAd() {
    RestartInterstitialRule(GetEngine().GetRandom().Value());
}

void AdManager::RestartInterstitialRule(float r) {
    // With the default 0.5, a draw of 0.5 goes on and 0.51 stops here.
    if (r > probabiltyAd) return;
    AdMediation& ads = Ads();
    if (!ads.IsInterstitialReady()) return;
    SettingsStore& store = SettingsStore::Current();
    const int adcount = store.GetInt(SettingsKeys::kAdCount);
    Log::Info(std::to_string(adcount));
    // A count of 2 returns with the stored value untouched, so it can still grow to 3; a count of
    // 3 goes on and is reset.
    if (adcount < 3) return;
    // The count is spent before the ad is requested, so the next restart interstitial has to wait
    // for a fresh three even if this one is never completed.
    store.SetInt(SettingsKeys::kAdCount, 0);
    store.Flush();
    // EventsManager logs the start from this event but lives only with its scene, so the broadcast
    // must not depend on a listener.
    Messenger<>::Broadcast(PekEvents::INTERSTITIAL_AD_SHOW, MessengerMode::DONT_REQUIRE_LISTENER);
    ads.ShowInterstitial();
}

void AdManager::ShowRewardedAd() {
    AdMediation& ads = Ads();
    // A request that finds no ad ends without invoking either callback list, so a RevardedADS
    // waiting for the result stays subscribed until a later rewarded ad ends.
    if (!ads.IsRewardedAdReady()) {
        Log::Info("Rewarded ad is not ready");
        return;
    }
    LogGameEvent("rewarded_started", {{"placement", std::string("x2")}});
    ads.ShowRewardedAd();
}

bool AdManager::isRewardedAdReady() {
    return Ads().IsRewardedAdReady();
}

void AdManager::ShowNewRewardedAd() {
    AdMediation& ads = Ads();
    const bool ready = ads.IsRewardedInterstitialReady();
    Log::Info(ready ? "true" : "false");
    if (ready) ads.ShowRewardedInterstitial();
}

void AdManager::TryToShowAdOnRestarLevel() {
    // Count and registrations must move together, because DisarmSceneLoadInterstitial takes away
    // one of each.
    ++armedForSceneLoad_;
    Messenger<>::AddListener<&AdManager::ShowAd>(SystemEvents::SCENE_LOADING_COMPLETED, this);
}

void AdManager::ShowAd() {
    SceneLoadInterstitialRule(GetEngine().GetRandom().Value());
}

void AdManager::SceneLoadInterstitialRule(float r) {
    // The comparison is strict, unlike the restart rule: at the default 0.75 a draw of 0.74 shows
    // the ad and 0.75 does not, and a chance of 0 never does.
    if (betweenLevelProb > r) ManualShowInter();
}

void AdManager::ManualShowInter() {
    AdMediation& ads = Ads();
    if (ads.IsInterstitialReady()) ads.ShowInterstitial();
    // Runs even when no interstitial was ready, so the attempt uses up one arming. Called with
    // nothing armed, it returns at once.
    DisarmSceneLoadInterstitial();
}

void AdManager::RequestTrackingHandler(int status) {
    Log::Info(std::to_string(status));
}

void AdManager::InterstitialAdCompletedHandler(const std::string&, const std::string&) {
    LogGameEvent("interstitial_complete", {{"placement", std::string("level_finished")}});
}

// RevardedADS credits the coins from this list; nothing is granted here.
void AdManager::RewardedAdCompletedHandler(const std::string&, const std::string&) {
    onRewardedAdCompleted.Invoke();
}

void AdManager::RewardedAdSkippedHandler(const std::string&, const std::string&) {
    onRewardedAdClosed.Invoke();
}

void AdManager::IntertitialRewardedAdCompletedHandler(const std::string&, const std::string&) {
    onIntertitialRewardedAdCompleted.Invoke();
}

void AdManager::IntertitialRewardedAdSkippedHandler(const std::string&, const std::string&) {
    onIntertitialRewardedAdSkipped.Invoke();
}
