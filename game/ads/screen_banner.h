#pragma once

#include "platform/scene/component.h"

/// A banner placeholder of an earlier ad service: its operations do nothing.
class ScreenBanner : public Platform::Component {
public:
    void RequestInterstitial() {}
    /// Reads "adcount" and discards it.
    void showAd();

protected:
    void Start() override {}
};
