#pragma once

#include <string_view>

namespace Vorn {

/// Names of the application lifecycle events; the argument each carries is noted.
class SystemEvents {
public:
    /// No argument.
    static constexpr std::string_view AWAKE_LOADING = "AWAKE_LOADING";
    /// Not broadcast.
    static constexpr std::string_view MAIN_MENU = "MAIN_MENU";
    /// No argument.
    static constexpr std::string_view SCENE_LOADING_STARTED = "SCENE_LOADING_STARTED";
    /// No argument.
    static constexpr std::string_view SCENE_LOADING_COMPLETED = "SCENE_LOADING_COMPLETED";
    /// No argument.
    static constexpr std::string_view AWAKE_LOADING_COMPLETE = "AWAKE_LOADING_COMPLETE";
    /// Not broadcast; the application manager's state property is bound to it.
    static constexpr std::string_view APPLICATION_STATE_IS_CHANGED = "APPLICATION_STATE_IS_CHANGED";
    /// float: progress of the managers' initialisation.
    static constexpr std::string_view FLOAT_INIT_LOADING_PROGRESS = "FLOAT_INIT_LOADING_PROGRESS";
    /// float: progress of the scene load.
    static constexpr std::string_view FLOAT_SCENE_LOADING = "FLOAT_SCENE_LOADING";
};

}  // namespace Vorn
