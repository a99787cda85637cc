#pragma once
// The line a game session ends with, the same from the desktop and the browser's main.
#include <cstdio>

#include "platform/scene/engine.h"

/// Prints the active scene, frames, game time and physics steps to standard output.
inline void PrintSessionSummary(Platform::Engine& engine) {
    std::printf("game: scene '%s' after %lld frames, %.2f s of game time, %lld physics steps\n",
                engine.GetScenes().ActiveName().c_str(),
                static_cast<long long>(engine.GetTime().FrameCount()),
                engine.GetTime().TimeSinceStart(),
                static_cast<long long>(engine.GetTime().PhysicsStepCount()));
    std::fflush(stdout);
}
