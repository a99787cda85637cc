/*
 * Holds the texts that name game-flow events, so that sender and listener can share one constant.
 * Each is a compile-time view of a string literal and needs no definition elsewhere. The list
 * records no argument types; sender and listener have to agree on those themselves.
 */
#pragma once

#include <string_view>

namespace Vorn {

/// Names of the framework's game-flow events. A few names differ from what they send
/// (CONTINUE_GAME sends "CONTINUE_BATTLE", PAUSE_GAME "GAME_PAUSE", PREPARING_TO_BATTLE
/// "PREPARE_FOR_BATTLE"): listeners must use the field, not its name.
class GameEvents {
public:
    // This and the next name share the beginning ACTIVE_NUM_UNITS_ and differ only in the last
    // word, so a match on that prefix would take both.
    static constexpr std::string_view ACTIVE_NUM_UNITS_CHANGED = "ACTIVE_NUM_UNITS_CHANGED";
    static constexpr std::string_view ACTIVE_NUM_UNITS_DECREASE = "ACTIVE_NUM_UNITS_DECREASE";
    // Mixed case with a closing underscore, unlike the other values here; views compare
    // case-sensitively, so TANK_SELECTOR_ would not match.
    static constexpr std::string_view Tank_Selector_ = "Tank_Selector_";
    static constexpr std::string_view MESSAGE_TO_GM_TO_START_BATTLE =
        "MESSAGE_TO_GM_TO_START_BATTLE";
    static constexpr std::string_view PREPARING_TO_BATTLE = "PREPARE_FOR_BATTLE";
    static constexpr std::string_view NUMBER_OF_PLAYERS_1 = "NUMBER_OF_PLAYERS_1";
    static constexpr std::string_view NUMBER_OF_PLAYERS_2 = "NUMBER_OF_PLAYERS_2";
    static constexpr std::string_view ALL_PLAYERS_CHOOSE_TANKS = "ALL_PLAYERS_CHOOSE_TANKS";
    static constexpr std::string_view AWAKE_BATTLE = "AWAKE_BATTLE";
    // The same text also ends MESSAGE_TO_GM_TO_START_BATTLE, so compare whole names: a substring
    // search would find both.
    static constexpr std::string_view START_BATTLE = "START_BATTLE";
    static constexpr std::string_view PLAYER_LEVEL_UP = "PLAYER_LEVEL_UP";
    static constexpr std::string_view SKILL_CHOOSE = "SKILL_CHOOSE";
    static constexpr std::string_view SERVICE_WAITING = "SERVICE_WAITING";
    static constexpr std::string_view SERVICE_UNWAITING = "SERVICE_UNWAITING";
    static constexpr std::string_view GAME_STATE_IS_CHANGED = "GAME_STATE_IS_CHANGED";
    static constexpr std::string_view CONTINUE_GAME = "CONTINUE_BATTLE";
    static constexpr std::string_view PAUSE_GAME = "GAME_PAUSE";
    static constexpr std::string_view END_LEVEL = "END_LEVEL";
    static constexpr std::string_view LEVEL_COMPLETE = "LEVEL_COMPLETE";
    static constexpr std::string_view LEVEL_FAIL = "LEVEL_FAIL";
    static constexpr std::string_view PLAYER_DIE = "PLAYER_DIE";
    static constexpr std::string_view SCORE_ADD = "SCORE_ADD";
    static constexpr std::string_view SCORE_CHANGES = "SCORE_CHANGES";
    static constexpr std::string_view GET_REWARD = "GET_REWARD";
    static constexpr std::string_view RESTART_GAME = "RESTART_GAME";
    static constexpr std::string_view SPAWN_WAVE = "SPAWN_WAVE";
    static constexpr std::string_view SUCCESS_UPGRADE = "SUCCESS_UPGRADE";
};

}  // namespace Vorn
