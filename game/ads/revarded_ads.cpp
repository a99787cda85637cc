/*
 * Turns a finished rewarded ad into a coin credit. UserChoseToWatchAd broadcasts the request and
 * subscribes to AdManager's two results; the first result to arrive, or destruction, ends the
 * subscription. The amount comes from the label's text, is doubled there and read back before it
 * goes to Score.
 */
#include "game/ads/revarded_ads.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "framework/messenger/messenger.h"
#include "game/ads/ad_manager.h"
#include "game/fight/game_analytics.h"
#include "game/fight/pek_events.h"
#include "game/meta/score.h"
#include "platform/core/log.h"

using namespace Platform;
using Vorn::Messenger;
using Vorn::MessengerMode;

void RevardedADS::UserChoseToWatchAd() {
    Messenger<>::Broadcast(PekEvents::X2_REWARDED_REQUEST, MessengerMode::DONT_REQUIRE_LISTENER);
    if (subscribed_) return;
    const Handle<AdManager>& manager = AdManager::Instance();
    if (!manager) return;
    manager->onRewardedAdCompleted.Add(*this, &RevardedADS::CompleteReward);
    manager->onRewardedAdClosed.Add(*this, &RevardedADS::Skipped);
    subscribed_ = true;
}

std::optional<int> RevardedADS::ReadPluscoin() const {
    if (!pluscoin) return std::nullopt;
    std::string digits = pluscoin->text;
    // std::from_chars accepts no leading plus sign, so "+50" must become "50" first.
    std::erase(digits, '+');
    int value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // The whole text has to be a number: "12a" stops early and an empty label fails, and both give
    // none.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void RevardedADS::CompleteReward() {
    LogGameEvent("rewarded_complete", {{"placement", std::string("x2")}});
    const std::optional<int> shown = ReadPluscoin();
    // A purchase writes its price there with a minus sign; doubling that would take cash away.
    if (!shown || *shown < 0 || *shown > std::numeric_limits<int>::max() / 2) {
        Log::Error("Double coins: the reward label '" + (pluscoin ? pluscoin->text : "") +
                   "' holds no credit; nothing is credited");
        Unsubscribe();
        return;
    }
    // The bound tested above keeps the product within int: 1073741823 is the largest amount let
    // through. A label of "+50" becomes "+100", and 100 is what CheckCash receives.
    pluscoin->text = "+" + std::to_string(2 * *shown);
    const std::optional<int> doubled = ReadPluscoin();
    if (doubled && sc) sc->CheckCash(*doubled);
    Unsubscribe();
}

void RevardedADS::Skipped() {
    LogGameEvent("rewarded_skipped", {{"placement", std::string("x2")}});
    Unsubscribe();
}

void RevardedADS::Unsubscribe() {
    if (!subscribed_) return;
    // Cleared before the manager is looked up, so the state is right even when the manager is
    // already gone.
    subscribed_ = false;
    const Handle<AdManager>& manager = AdManager::Instance();
    if (!manager) return;
    manager->onRewardedAdCompleted.Remove(*this, &RevardedADS::CompleteReward);
    manager->onRewardedAdClosed.Remove(*this, &RevardedADS::Skipped);
}

void RevardedADS::OnDestroy() {
    Unsubscribe();
}
