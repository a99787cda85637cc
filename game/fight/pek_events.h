/*
 * Gathers the event names in one place so that sender and listener share a constant instead of
 * repeating text.
 */
#pragma once

#include <string_view>

/// The game's own event names on the messenger. Every game broadcast of these uses
/// MessengerMode::DONT_REQUIRE_LISTENER.
struct PekEvents {
    // GameManager::RestartGame sends this before it changes anything, and NEW_LEVEL_START after
    // the tutorial check but before the fighters are put back.
    static constexpr std::string_view RESTART_GAME = "RESTART_GAME";
    static constexpr std::string_view X2_REWARDED_REQUEST = "X2_REWARDED_REQUEST";
    static constexpr std::string_view REWARDED_STARTED = "REWARDED_STARTED";
    static constexpr std::string_view REWARDED_SKIPPED = "REWARDED_SKIPPED";
    static constexpr std::string_view REWARED_COMPLETED = "REWARDED_COLPETED";
    static constexpr std::string_view LEVEL_FAILED = "LEVEL_FAILED";
    static constexpr std::string_view INTERSTITIAL_AD_SHOW = "INTERSTITIAL_AD_SHOW";
    static constexpr std::string_view LEVEL_WIN = "LEVEL_WIN";
    static constexpr std::string_view NEW_LEVEL_START = "NEW_LEVEL_START";
    static constexpr std::string_view SOUND_ON_REQUEST = "SOUND_ON_REQUEST";
    static constexpr std::string_view SOUND_OFF_REQUEST = "SOUND_OFF_REQUEST";
    static constexpr std::string_view NINJA_SKIN_SET_UP = "NINJA_SKIN_SET_UP";
    // On level 2 GameManager listens for this to hide the onboarding hint.
    static constexpr std::string_view ON_NEW_POS_SET = "ON_NEW_POS_SET";
    static constexpr std::string_view COLLIDED_STATE_CHANGED = "COLLIDED_STATE_CHANGED";
    // Trampoline sends this after each launch, once the fighter's hit and detect flags are
    // cleared.
    static constexpr std::string_view COLLIDED_STATE_REFRESH = "COLLIDED_STATE_REFRESH";
};
