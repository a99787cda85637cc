#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

class BaseCharacter;

/// The in-fight UI: its pause button brings the menu back and freezes the fighters.
class GameUI : public Platform::Component {
public:
    Platform::Handle<Platform::SceneObject> menuPanel;
    Platform::Handle<Platform::SceneObject> gameUIPanel;
    std::vector<Platform::Handle<BaseCharacter>> charactersBC;

    /// The pause button.
    void GamePause();
};
