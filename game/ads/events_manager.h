#pragma once

#include "framework/singletons/singletone_base.h"

/// Relays "INTERSTITIAL_AD_SHOW" to the analytics event "interstitial_started". Lives with its
/// scene: its creation step replaces the singleton base's, so it is never the registered
/// instance and is not kept across scene loads.
class EventsManager : public Vorn::SingletoneBase<EventsManager> {
public:
    void SendInterstitialAdShow();
    /// Empty: the rewarded events are logged where they happen.
    void SendRewardedStartEvent() {}
    void SendRewardedSkippedEvent() {}
    void SendRewardedCompletedEvent() {}

protected:
    void Awake() override;
    void AwakeInitialization() override {}
    void OnDestroy() override;
};
