#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

class BaseCharacter;

/// The main menu: play (with the level-1 onboarding) and the way to the shop.
class Menu : public Platform::Component {
public:
    Platform::Handle<Platform::SceneObject> menuPanel;
    Platform::Handle<Platform::SceneObject> shopPanel;
    Platform::Handle<Platform::SceneObject> gameUIPanel;
    /// The player's and the opponent's fighters.
    std::vector<Platform::Handle<BaseCharacter>> charactersBC;
    /// Onboarding hints; only the first is used.
    std::vector<Platform::Handle<Platform::SceneObject>> onb;

    /// The play button.
    void GameStart();
    /// Toggles the pause of every fighter, so paused fighters resume.
    void go();
    /// The shop button.
    void ToShop();
};
