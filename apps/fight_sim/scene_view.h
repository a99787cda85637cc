#pragma once

#include <array>

#include "platform/core/object.h"
#include "platform/scene/engine.h"

class BaseCharacter;
class ChangePosScript;
class Score;
class ShopLogic;

/// The parts of the game scene the simulator watches and the bot operates, found by name once
/// the scene is loaded (inactive ones included).
struct SceneView {
    Platform::Handle<Platform::SceneObject> menuPanel, shopPanel, gameUIPanel, winPanel, losePanel;
    Platform::Handle<Platform::SceneObject> dragBoard, dragSurface;
    Platform::Handle<Platform::SceneObject> playButton, shopButton, shopBackButton;
    Platform::Handle<Platform::SceneObject> winRestartButton, loseRestartButton, doubleCoinsButton;
    std::array<Platform::Handle<Platform::SceneObject>, 6> poseButtons, buyButtons;
    Platform::Handle<BaseCharacter> player, opponent;
    Platform::Handle<ChangePosScript> poses;
    Platform::Handle<Score> score;
    /// The pose shop: which poses are for sale, at what price.
    Platform::Handle<ShopLogic> shop;

    /// Looks the parts up in the loaded scene; false (with `missing` set) when one is absent.
    static bool Find(Platform::Engine& engine, SceneView& view, std::string& missing);
};

/// Whether a handle's object is alive and active in the hierarchy.
bool Shown(const Platform::Handle<Platform::SceneObject>& object);
