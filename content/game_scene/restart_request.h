#pragma once

#include "platform/scene/component.h"

/// The lose screen's restart: asks the game manager for the next fight. (The win screen's
/// restart goes through its end-screen component, which the lose screen cannot carry: that
/// credits the fight's score when it first runs.)
class RestartRequest : public Platform::Component {
public:
    /// Bound to the button's click: GameManager::RestartGame on the live manager.
    void Restart();
};
