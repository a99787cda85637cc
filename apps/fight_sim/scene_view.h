#pragma once

#include <array>

#include "platform/core/object.h"
#include "platform/scene/engine.h"

class BaseCharacter;
class ChangePosScript;
class Score;

/// The parts of the game scene the simulator watches and the bot operates, found by name once
/// the scene is loaded (inactive ones included).
struct SceneView {
    Platform::Handle<Platform::SceneObject> menuPanel, shopPanel, gameUIPanel, winPanel, losePanel;
    Platform::Handle<Platform::SceneObject> dragBoard, dragSurface;
    Platform::Handle<Platform::SceneObject> playButton, shopButton, shopBackButton;
    Platform::Handle<Platform::SceneObject> winRestartButton, loseRestartButton, doubleCoinsButton;
    std::array<Platform::Handle<Platform::SceneObject>, 6> poseButtons, buyButtons, buyTexts;
    Platform::Handle<BaseCharacter> player, opponent;
    Platform::Handle<ChangePosScript> poses;
    Platform::Handle<Score> score;

    /// Looks the parts up in the loaded scene; false (with `missing` set) when one is absent.
    static bool Find(Platform::Engine& engine, SceneView& view, std::string& missing);
};

/// Whether a handle's object is alive and active in the hierarchy.
bool Shown(const Platform::Handle<Platform::SceneObject>& object);
