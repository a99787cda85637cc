#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

/// Keeps parts of the in-fight panel to the fight: they are hidden while any of the screens
/// that end it (the win caption, the win panel, the lose screen) is up, and back for the next
/// fight. The end screens lie over the panel without hiding it, so the fight's HUD would show
/// through them. It only shows and hides; the objects' own children are left as they are.
class FightOnly : public Platform::Component {
public:
    std::vector<Platform::Handle<Platform::SceneObject>> covers;
    std::vector<Platform::Handle<Platform::SceneObject>> objects;

protected:
    void OnEnable() override { Apply(); }
    // After the routines and clicks of the frame, so that no drawn frame shows both.
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};
