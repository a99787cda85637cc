/*
 * Holds two kinds of text: names of events and, below them, names of windows. A window name
 * travels as the argument of OPEN_WINDOW and is not an event itself.
 */
#pragma once

#include <string_view>

namespace Vorn {

/// Names of the window events and of the windows themselves.
class UIEvents {
public:
    /// No argument.
    static constexpr std::string_view START_TRANSITION_COMPLETE = "START_TRANSITION_COMPLETE";
    /// The window name (std::string).
    static constexpr std::string_view OPEN_WINDOW = "OPEN_WINDOW";
    // Begins with the text of GameEvents::START_BATTLE but is a different name, so compare names
    // whole.
    static constexpr std::string_view START_BATTLE_BUTTON_ACTIVATE = "START_BATTLE_BUTTON_ACTIVATE";
    static constexpr std::string_view SHOW_WARNING_WINDOW = "SHOW_WARNING_WINDOW";
    static constexpr std::string_view SUCCESS_PURCHASING = "SUCCESS_PURCHASING";
    static constexpr std::string_view FAIL_PURCHASING = "FAIL_PURCHASING";

    // These views need an explicit conversion before they are sent, because OPEN_WINDOW carries a
    // std::string and a string_view does not turn into one by itself.
    static constexpr std::string_view gameWindowOnePlayerModeWindowName = "Game_1";
    static constexpr std::string_view gameWindowTwoPlayerModeWindowName = "Game_2";
    static constexpr std::string_view tankSelectorOfflineWindowName = "TankSelectorOffline";
    static constexpr std::string_view tankSelectorOnlineWindowName = "TankSelectorOnline";
    static constexpr std::string_view skillWindowOnePlayerModeName = "Skill_1";
    static constexpr std::string_view skillWindowTwoPlayerModeName = "Skill_2";
    static constexpr std::string_view levelCompleteOnePlayerModeWindowName = "LevelComplete_1";
    static constexpr std::string_view levelFailedOnePlayerModeWindowName = "LevelFailed_1";
    static constexpr std::string_view levelCompleteTwoPlayerModeWindowName = "LevelComplete_2";
    static constexpr std::string_view waitingForPlayerWindowName = "WaitingForPlayer";
};

}  // namespace Vorn
