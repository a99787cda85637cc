#pragma once

#include "framework/singletons/singletone_base.h"
#include "platform/core/callback_list.h"

namespace Platform {
class AdMediation;
}

/// The one place where the game asks the ad-mediation facility for ads: the bottom banner from
/// the start, an interstitial at some level restarts, rewarded ads on request. It turns the
/// facility's results into callback lists that other components subscribe to, and logs the ad
/// analytics events. Kept across scene loads; reached through Instance().
///
/// Messenger listeners live from creation to destruction; the facility subscriptions only while
/// the component is active (one per facility event, however often it is re-activated).
class AdManager : public Vorn::SingletoneBase<AdManager> {
public:
    AdManager();

    /// A rewarded ad was closed without reward.
    Platform::CallbackList onRewardedAdClosed;
    /// A rewarded ad was watched to the end.
    Platform::CallbackList onRewardedAdCompleted;
    /// Configurable; nothing invokes it.
    Platform::CallbackList onInterstitialAdCompleted;
    Platform::CallbackList onIntertitialRewardedAdCompleted;
    Platform::CallbackList onIntertitialRewardedAdSkipped;

    /// The chance of the restart interstitial: a draw above it shows none.
    float probabiltyAd = 0.5f;

    /// Asks for the bottom banner and logs its start.
    void ShowBannerAd();
    /// "RESTART_GAME": draws r from [0, 1] and applies RestartInterstitialRule.
    void ShowInrestitialAd();
    /// Shows an interstitial when r <= probabiltyAd, one is ready and "adcount" (finished fights
    /// since the last one) is at least 3, tested in that order; the count then restarts at 0
    /// (flushed) and "INTERSTITIAL_AD_SHOW" goes out before the ad is asked for.
    void RestartInterstitialRule(float r);
    /// "X2_REWARDED_REQUEST": shows a rewarded ad if one is ready.
    void ShowRewardedAd();
    bool isRewardedAdReady();
    /// Logs the rewarded interstitial's readiness and shows one if ready.
    void ShowNewRewardedAd();
    /// Arms the scene-load interstitial (listens to SCENE_LOADING_COMPLETED).
    void TryToShowAdOnRestarLevel();
    /// After a scene load: draws r from [0, 1] and applies SceneLoadInterstitialRule.
    void ShowAd();
    /// ManualShowInter when betweenLevelProb > r; otherwise it stays armed.
    void SceneLoadInterstitialRule(float r);
    /// Shows a ready interstitial and disarms the scene-load interstitial.
    void ManualShowInter();
    /// Logs the app-tracking authorisation status; nothing subscribes it.
    void RequestTrackingHandler(int status);

    float BetweenLevelProb() const { return betweenLevelProb; }
    void SetBetweenLevelProb(float p) { betweenLevelProb = p; }

protected:
    void AwakeInitialization() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::AdMediation& Ads();

    /// Removes one ShowAd registration of the arming, if any is left (the messenger refuses to
    /// remove what is not there).
    void DisarmSceneLoadInterstitial();
    void BannerStartEvent();
    void BannerCompleteEvents();

    void InterstitialAdCompletedHandler(const std::string& network, const std::string& location);
    void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& location);
    void IntertitialRewardedAdCompletedHandler(const std::string& network,
                                               const std::string& placement);
    void IntertitialRewardedAdSkippedHandler(const std::string& network,
                                             const std::string& placement);

    float betweenLevelProb = 0.75f;
    bool subscribed_ = false;
    int armedForSceneLoad_ = 0;
};
