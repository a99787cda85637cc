#pragma once

#include "platform/scene/engine.h"

/// Registers every scene of the game in build-list order: the loading scene first (the one the
/// application starts with), then the scene it opens; and the game's look (GameStyle).
void RegisterBuildList(Platform::Engine& engine);
