#pragma once

#include "platform/scene/component.h"

/// The showcase's ads, to see the front end's overlay: it starts the ad facility; A shows a
/// rewarded ad, I an interstitial, B toggles the banner, M opens the mediation debug menu.
class ShowcaseAds : public Platform::Component {
protected:
    void Start() override;
    void Update() override;
};
