#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/engine_system.h"
#include "platform/services/ad_event.h"
#include "platform/services/service_settings.h"

namespace Platform {

class Engine;

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial };
enum class BannerPosition { Bottom, Top };
enum class BannerState { Hidden, Loading, Showing };
/// How a full-screen ad ends: Headless, the policy decides when its time is up; Overlay (the
/// desktop front end draws it), the player closes it.
enum class AdPresentation { Headless, Overlay };

/// The ad-mediation facility, with a simulated provider of test ads. Obtained with
/// `engine.System<AdMediation>()`; main thread only.
///
/// Set-up. The application hands it the services settings with Configure (app key, ad unit
/// identifiers, the test provider's timings and headless policy); the game calls Initialize().
/// Without usable settings or an app key, Initialize reports an error and ads stay off. The
/// identifiers are never written to the log.
///
/// Readiness. Once initialised, each full-screen kind with an ad unit loads one ad, ready
/// `testAdFillSeconds` of unscaled time later; showing it uses it up and the next one loads
/// when it has ended. Under the NeverReady policy no ad (nor the banner) ever becomes ready.
///
/// Showing. One full-screen ad at a time, for `testAdSeconds` of unscaled time. Headless, when
/// the time is up the policy completes or skips it; as an overlay, the front end calls Close()
/// (before the time is up a rewarded ad is skipped) or Complete(). An interstitial only ever
/// completes: closing one early still reports it completed.
///
/// Notifications run in the frame's after-update phase (or inside Close / Complete), never in
/// the frame an ad was started, with the network's name and the location given to the show
/// call. Timed steps follow the engine's clock: a step due at t happens in the first frame whose
/// unscaled time is at least t.
class AdMediation : public EngineSystem {
public:
    /// The network name the test provider reports.
    static constexpr std::string_view kTestNetwork = "TestNetwork";
    static constexpr std::string_view kDefaultLocation = "DefaultLocation";

    /// The longest wait for a test ad to load and the longest test ad, in unscaled seconds: a
    /// longer one in the settings is clamped to it, with a warning naming the key.
    static constexpr double kMaxTestSeconds = 120;

    explicit AdMediation(Engine& engine);

    /// The settings Initialize will use (unloaded settings leave ads off).
    void Configure(const ServiceSettings& settings);
    /// Starts the provider: false, with an error, when it has no usable settings or app key.
    /// A kind without an ad unit is reported and never ready. A second call is ignored.
    bool Initialize();
    bool IsInitialized() const { return initialized_; }

    // Banner -------------------------------------------------------------------------------------
    /// Loads (first time: `testAdFillSeconds`) and shows the banner at `position`.
    void ShowBanner(BannerPosition position = BannerPosition::Bottom);
    /// Hides the banner; it stays loaded, so showing it again is at once.
    void HideBanner();
    BannerState GetBannerState() const;
    BannerPosition GetBannerPosition() const { return bannerPosition_; }

    // Full-screen ads ----------------------------------------------------------------------------
    bool IsInterstitialReady() const { return IsReady(AdKind::Interstitial); }
    bool IsRewardedAdReady() const { return IsReady(AdKind::Rewarded); }
    bool IsRewardedInterstitialReady() const { return IsReady(AdKind::RewardedInterstitial); }
    /// Shows a ready ad of that kind; without one (or while another shows) a warning and
    /// nothing else.
    void ShowInterstitial(std::string_view location = kDefaultLocation);
    void ShowRewardedAd(std::string_view location = kDefaultLocation);
    void ShowRewardedInterstitial(std::string_view placement = kDefaultLocation);
    bool IsReady(AdKind kind) const;
    void Show(AdKind kind, std::string_view location);

    /// (network, location) of a finished interstitial.
    AdEvent<const std::string&, const std::string&> onInterstitialCompleted;
    /// (network, location) of a rewarded ad watched to the end.
    AdEvent<const std::string&, const std::string&> onRewardedAdCompleted;
    /// (network, location) of a rewarded ad closed before its end.
    AdEvent<const std::string&, const std::string&> onRewardedAdSkipped;
    /// (network, placement) of a rewarded interstitial watched to the end.
    AdEvent<const std::string&, const std::string&> onRewardedInterstitialCompleted;
    /// (network, placement) of a rewarded interstitial closed before its end.
    AdEvent<const std::string&, const std::string&> onRewardedInterstitialSkipped;

    // What the overlay draws, and its buttons ----------------------------------------------------
    bool IsShowingAd() const { return showing_.active; }
    /// The kind of the ad showing; meaningful while IsShowingAd().
    AdKind ShowingKind() const { return showing_.kind; }
    /// Unscaled seconds until the showing ad may be closed as watched; 0 when none shows.
    double SecondsLeft() const;
    /// The close button: ends the showing ad, skipped when its time is not up yet.
    void Close();
    /// Ends the showing ad as watched to the end.
    void Complete();

    void SetPresentation(AdPresentation presentation) { presentation_ = presentation; }
    AdPresentation Presentation() const { return presentation_; }
    void SetHeadlessPolicy(HeadlessAdPolicy policy);
    HeadlessAdPolicy GetHeadlessPolicy() const { return policy_; }

    // Mediation debug menu -----------------------------------------------------------------------
    void OpenDebugMenu();
    void CloseDebugMenu() { debugMenuOpen_ = false; }
    bool IsDebugMenuOpen() const { return debugMenuOpen_; }

    void AfterUpdate(float dt) override;

private:
    struct Slot {
        bool hasUnit = false;
        bool loading = false;
        bool ready = false;
        double readyAt = 0;
        int64_t requestFrame = 0;
    };
    struct Showing {
        bool active = false;
        AdKind kind = AdKind::Interstitial;
        std::string location;
        double endsAt = 0;
        int64_t startFrame = 0;
    };

    double Now() const;
    void Load(Slot& slot);
    void Finish(bool completed);
    Slot& SlotOf(AdKind kind) { return slots_[static_cast<int>(kind)]; }
    const Slot& SlotOf(AdKind kind) const { return slots_[static_cast<int>(kind)]; }

    Engine& engine_;
    ServiceSettings settings_;
    bool initialized_ = false;
    Slot slots_[3];
    Slot banner_;
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    Showing showing_;
    AdPresentation presentation_ = AdPresentation::Headless;
    HeadlessAdPolicy policy_ = HeadlessAdPolicy::Complete;
    bool debugMenuOpen_ = false;
};

}  // namespace Platform
