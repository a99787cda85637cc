/*
 * Simulates an ad provider on the engine's unscaled clock: loads and shows are stored as
 * deadlines, and AfterUpdate acts on them once a frame. Configure copies the settings, Initialize
 * starts a load per full-screen kind, and Show uses up a ready slot. An ad ends through Finish,
 * called by AfterUpdate when headless or by Close and Complete, which starts the next load before
 * notifying listeners. Slots are indexed by the value of AdKind, so the enumerators' order and the
 * size of slots_ belong together.
 */
#include "platform/services/ad_mediation.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Platform {
namespace {

constexpr double kSlack = 1e-6;  // the clock's sums of frame lengths are not exact

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded ad";
        case AdKind::RewardedInterstitial:
            return "rewarded interstitial";
    }
    return "ad";
}

}  // namespace

AdMediation::AdMediation(Engine& engine) : engine_(engine) {}

void AdMediation::Configure(const ServiceSettings& settings) {
    settings_ = settings;
    // Only the policy value changes here; unlike SetHeadlessPolicy, no slot is reloaded or
    // emptied, so Configure belongs before Initialize.
    policy_ = settings.headlessAdPolicy;
    // An ad that would never load or never end holds up whoever waits for it (a headless run
    // waits for every ad's end).
    const std::pair<const char*, double*> timings[] = {
        {"ads.testFillSeconds", &settings_.testAdFillSeconds},
        {"ads.testAdSeconds", &settings_.testAdSeconds}};
    for (auto [key, seconds] : timings) {
        // The negated comparison also catches NaN, which a plain > would let through and which
        // would make a deadline that never comes. 300 becomes 120; 5 stays.
        if (!(*seconds <= kMaxTestSeconds)) {
            *seconds = kMaxTestSeconds;
            Log::Warning(std::string("Ad mediation: the services setting \"") + key +
                         "\" is above " + std::to_string(static_cast<int>(kMaxTestSeconds)) +
                         " s; " + std::to_string(static_cast<int>(kMaxTestSeconds)) + " s is used");
        }
    }
}

bool AdMediation::Initialize() {
    if (initialized_) return true;
    if (!settings_.loaded) {
        Log::Error("Ad mediation has no services settings; ads are off");
        return false;
    }
    if (settings_.adAppKey.empty()) {
        Log::Error("Ad mediation: the services settings name no app key; ads are off");
        return false;
    }
    // Set before the loop because Load reads it: set later, no slot would start loading.
    initialized_ = true;
    const std::pair<AdKind, const std::string*> units[] = {
        {AdKind::Interstitial, &settings_.interstitialUnitId},
        {AdKind::Rewarded, &settings_.rewardedUnitId},
        {AdKind::RewardedInterstitial, &settings_.rewardedInterstitialUnitId}};
    for (auto [kind, unit] : units) {
        // Load reads hasUnit too, so it is filled in first; a kind without a unit then stays
        // neither loading nor ready.
        SlotOf(kind).hasUnit = !unit->empty();
        if (unit->empty())
            Log::Error(std::string("Ad mediation: the services settings name no ad unit for the ") +
                       KindName(kind) + "; it is never ready");
        Load(SlotOf(kind));
    }
    // The banner is not loaded here: the first ShowBanner does that.
    banner_.hasUnit = !settings_.bannerUnitId.empty();
    if (!banner_.hasUnit)
        Log::Error(
            "Ad mediation: the services settings name no ad unit for the banner; it is "
            "never shown");
    return true;
}

double AdMediation::Now() const {
    return engine_.GetTime().UnscaledTimeSinceStart();
}

// Restarts a slot from nothing, discarding an ad that was ready. With a fill time of 2, a load at
// time 10 is due at 12. The deadline is written even when loading stays false, where AfterUpdate
// ignores it.
void AdMediation::Load(Slot& slot) {
    slot.ready = false;
    slot.loading = initialized_ && slot.hasUnit && policy_ != HeadlessAdPolicy::NeverReady;
    slot.readyAt = Now() + settings_.testAdFillSeconds;
    slot.requestFrame = engine_.GetTime().FrameCount();
}

void AdMediation::ShowBanner(BannerPosition position) {
    if (!initialized_) {
        Log::Error("Ad mediation is not initialised; the banner is not shown");
        return;
    }
    bannerVisible_ = true;
    bannerPosition_ = position;
    // A banner already loading is left alone, since another Load would push its deadline back.
    if (!banner_.ready && !banner_.loading) Load(banner_);
}

void AdMediation::HideBanner() {
    bannerVisible_ = false;
}

BannerState AdMediation::GetBannerState() const {
    if (!bannerVisible_) return BannerState::Hidden;
    // A visible banner that is not ready counts as Loading, also while NeverReady holds it back.
    return banner_.ready ? BannerState::Showing : BannerState::Loading;
}

bool AdMediation::IsReady(AdKind kind) const {
    return SlotOf(kind).ready;
}

void AdMediation::ShowInterstitial(std::string_view location) {
    Show(AdKind::Interstitial, location);
}

void AdMediation::ShowRewardedAd(std::string_view location) {
    Show(AdKind::Rewarded, location);
}

void AdMediation::ShowRewardedInterstitial(std::string_view placement) {
    Show(AdKind::RewardedInterstitial, placement);
}

void AdMediation::Show(AdKind kind, std::string_view location) {
    if (showing_.active) {
        Log::Warning(std::string("Ad mediation: another ad is showing; the ") + KindName(kind) +
                     " is not shown");
        return;
    }
    Slot& slot = SlotOf(kind);
    // Before Initialize no slot is ready, so early calls end here as well.
    if (!slot.ready) {
        Log::Warning(std::string("Ad mediation: no ") + KindName(kind) +
                     " is ready; nothing is shown");
        return;
    }
    slot.ready = false;
    // The location is copied because the caller's view need not outlive the call, while the
    // listeners get it when the ad ends.
    showing_ = Showing{.active = true,
                       .kind = kind,
                       .location = std::string(location),
                       .endsAt = Now() + settings_.testAdSeconds,
                       .startFrame = engine_.GetTime().FrameCount()};
}

double AdMediation::SecondsLeft() const {
    return showing_.active ? std::max(0.0, showing_.endsAt - Now()) : 0.0;
}

void AdMediation::Close() {
    if (!showing_.active) return;
    // A rewarded ad due to end at 30 and closed at 29.5 has 0.5 left and is reported skipped; at
    // 30 it is completed. The slack absorbs rounding in the clock.
    Finish(showing_.kind == AdKind::Interstitial || SecondsLeft() <= kSlack);
}

void AdMediation::Complete() {
    // Unlike Close, this ignores the time left.
    if (showing_.active) Finish(true);
}

// Callers make sure an ad is showing.
void AdMediation::Finish(bool completed) {
    // Kind and location are taken out before the reset, and the listeners get these locals: one
    // that shows another ad overwrites showing_ while later listeners are still to be called.
    const AdKind kind = showing_.kind;
    const std::string location = std::move(showing_.location);
    showing_ = Showing{};
    Load(SlotOf(kind));
    // The state is settled first, so that a listener may show the next ad at once.
    const std::string network(kTestNetwork);
    switch (kind) {
        case AdKind::Interstitial:
            onInterstitialCompleted.Invoke(network, location);
            break;
        case AdKind::Rewarded:
            (completed ? onRewardedAdCompleted : onRewardedAdSkipped).Invoke(network, location);
            break;
        case AdKind::RewardedInterstitial:
            (completed ? onRewardedInterstitialCompleted : onRewardedInterstitialSkipped)
                .Invoke(network, location);
            break;
    }
}

void AdMediation::SetHeadlessPolicy(HeadlessAdPolicy policy) {
    // Setting the same policy again must not restart loads in progress.
    if (policy == policy_) return;
    const bool wasNeverReady = policy_ == HeadlessAdPolicy::NeverReady;
    // Stored before the loads below, because Load reads policy_.
    policy_ = policy;
    // An ad already showing is not cut off; it still ends in the usual way.
    if (policy == HeadlessAdPolicy::NeverReady) {
        for (Slot& slot : slots_)
            slot.ready = slot.loading = false;
        banner_.ready = banner_.loading = false;
    } else if (wasNeverReady) {
        // Only leaving NeverReady needs fresh loads; a change between the other policies keeps
        // loaded ads.
        for (Slot& slot : slots_)
            Load(slot);
        if (bannerVisible_) Load(banner_);
    }
}

void AdMediation::OpenDebugMenu() {
    debugMenuOpen_ = true;
}

void AdMediation::AfterUpdate(float) {
    const double now = Now();
    const int64_t frame = engine_.GetTime().FrameCount();
    // The frame test keeps even a zero-length wait from ending in the frame it began: requested in
    // frame 7, it is due in frame 8 at the earliest. With the slack, a deadline of 2.0 is met at
    // 1.9999999.
    auto due = [&](double at, int64_t since) { return frame > since && now >= at - kSlack; };
    for (Slot* slot : {&slots_[0], &slots_[1], &slots_[2], &banner_}) {
        if (slot->loading && due(slot->readyAt, slot->requestFrame)) {
            slot->loading = false;
            slot->ready = true;
        }
    }
    // Runs after the slots are updated, so a listener called by Finish sees ads that became ready
    // this frame. Every policy but Skip reports the ad as completed.
    if (showing_.active && presentation_ == AdPresentation::Headless &&
        due(showing_.endsAt, showing_.startFrame))
        Finish(policy_ != HeadlessAdPolicy::Skip);
}

}  // namespace Platform
