/*
 * Logs an interstitial's start when AdManager announces one for a restart; Awake adds the listener
 * and OnDestroy removes the same one, so the relay works between those two calls.
 */
#include "game/ads/events_manager.h"

#include <string>

#include "framework/messenger/messenger.h"
#include "game/fight/game_analytics.h"
#include "game/fight/pek_events.h"

using Vorn::Messenger;

void EventsManager::Awake() {
    Messenger<>::AddListener<&EventsManager::SendInterstitialAdShow>(
        PekEvents::INTERSTITIAL_AD_SHOW, this);
}

void EventsManager::OnDestroy() {
    Messenger<>::RemoveListener<&EventsManager::SendInterstitialAdShow>(
        PekEvents::INTERSTITIAL_AD_SHOW, this);
}

void EventsManager::SendInterstitialAdShow() {
    LogGameEvent("interstitial_started", {{"placement", std::string("level_restart")}});
}
