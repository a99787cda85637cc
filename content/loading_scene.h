#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/scene/engine.h"

/// What the loading scene is made of; kept in one place so that it is easy to change.
struct LoadingSceneSettings {
    /// The scene opened behind the loading screen once the managers are ready.
    std::string nextScene = "Demo";
    /// Seconds the stand-in manager takes to start.
    float managerStartSeconds = 1.5f;
    /// Seconds one cover or uncover transition of the loading screen takes.
    float transitionSeconds = 0.5f;
    /// The game's title over the progress (none when empty), in its colour.
    std::string title;
    Platform::Color titleColor = Platform::Color::White();
};

/// Adds the loading scene ("LoadingScene") to the engine's build list. It holds the application
/// manager, kept across loads with everything under it: a stand-in manager that takes
/// `managerStartSeconds` to start, the animated loading screen (which lets held loads switch
/// once it covers the screen) with the start-up progress and the load's progress bar, and a log
/// of what happens. The manager loads `nextScene` ahead and switches to it once the managers are
/// ready.
void RegisterLoadingScene(Platform::Engine& engine, const LoadingSceneSettings& settings = {});
