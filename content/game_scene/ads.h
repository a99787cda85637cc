#pragma once

#include "content/game_scene/scene_parts.h"

/// The game scene's ads: the ad manager on an object of its own (the first one survives scene
/// loads), the analytics relay, the double-coins offer of the win panel and a hidden corner
/// widget that opens the mediation debug menu when held. After the UI is built.
///
/// The double-coins button ("DoubleCoinsButton", shown by the win sequence) asks for the
/// rewarded ad through `RevardedADS` on the win panel, then hides itself: one offer per win.
void BuildAds(Platform::Engine& engine, SceneParts& parts);
