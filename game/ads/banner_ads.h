#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

/// A banner of another ad service that the game never uses: its steps are empty.
class BannerADS : public Platform::Component {
public:
    /// The other service's banner view; never set or used.
    Platform::Handle<Platform::Object> bannerView;

    void showBannerAd(const std::string& adUnitId) { (void)adUnitId; }

protected:
    void Start() override {}
};
