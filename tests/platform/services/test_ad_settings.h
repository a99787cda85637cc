#pragma once

#include <string>

#include "platform/services/service_settings.h"

namespace Platform {

/// Services settings with every ad unit set, each identifier `prefix` followed by its kind
/// (so a test can look for them in the log): ads ready 1 s after a request, running for 2 s.
inline ServiceSettings TestAdSettings(const std::string& prefix = "test-") {
    ServiceSettings s;
    s.loaded = true;
    s.adAppKey = prefix + "app-key";
    s.bannerUnitId = prefix + "banner";
    s.interstitialUnitId = prefix + "interstitial";
    s.rewardedUnitId = prefix + "rewarded";
    s.rewardedInterstitialUnitId = prefix + "rewarded-interstitial";
    s.testAdFillSeconds = 1;
    s.testAdSeconds = 2;
    return s;
}

}  // namespace Platform
