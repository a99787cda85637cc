#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// What the headless provider of test ads does with an ad once its time is up (the desktop
/// overlay leaves it to the player's close button).
enum class HeadlessAdPolicy { Complete, Skip, NeverReady };

/// The settings of the analytics and ad services: identifiers, the upload endpoint and the test
/// provider's timings. They come from a services settings file, never from code, and none of the
/// identifiers is ever written to the log.
///
/// Files. The shipped file ("services.json" in the game's content, with test values) is read
/// first; a "services.json" in the data folder, when there is one, overrides it key by key (a
/// JSON merge patch: an object merges, any other value replaces, null removes). Example:
///   {"analytics": {"projectKey": "0123456789abcdef0123456789abcdef", "endpoint": ""},
///    "ads": {"appKey": "test-app", "units": {"banner": "test-banner", ...}}}
/// A shipped file that is missing, or any file that cannot be read, is not JSON or holds a value
/// of the wrong type, is reported with an error naming the file and the key; the settings then
/// stay unloaded (`loaded` false) and the game runs on without analytics upload and ads.
struct ServiceSettings {
    static constexpr std::string_view kFileName = "services.json";

    bool loaded = false;

    // Analytics.
    std::string analyticsProjectKey;  // 32 lowercase hexadecimal characters
    std::string analyticsEndpoint;    // http:// or https:// URL; empty: the queue stays local
    int uploadBatchSize = 50;         // events per POST, at least 1
    double uploadRetrySeconds = 2;    // first back-off after a failed POST; doubles per failure
    double uploadMaxRetrySeconds = 300;
    int queueSyncEvery = 8;  // events appended between two syncs of the local queue, at least 1

    // Ads.
    std::string adAppKey;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string rewardedInterstitialUnitId;
    double testAdFillSeconds = 1;  // unscaled seconds until a requested test ad is ready
    double testAdSeconds = 5;      // unscaled seconds a test ad runs
    HeadlessAdPolicy headlessAdPolicy = HeadlessAdPolicy::Complete;
};

/// Loads `shipped`, then applies `override` when that file exists (see ServiceSettings). Errors
/// are logged; the result's `loaded` says whether the settings can be used.
ServiceSettings LoadServiceSettings(const std::filesystem::path& shipped,
                                    const std::filesystem::path& override);

/// Whether `key` has the form of an analytics project key: 32 characters of 0-9 and a-f.
bool IsValidAnalyticsProjectKey(std::string_view key);

}  // namespace Platform
