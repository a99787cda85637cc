#pragma once

#include <vector>

#include "game/fight/base_character.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

/// Keeps a fight's hint to the moment it helps: its text shows while the hint is up until the
/// player's fighter first flies, and never while one of `covers` (the end screens, the win
/// caption) is up. The hint itself stays the game's to show and hide.
class HintGate : public Platform::Component {
public:
    Platform::Handle<BaseCharacter> player;
    Platform::Handle<Platform::SceneObject> text;
    std::vector<Platform::Handle<Platform::SceneObject>> covers;

protected:
    void OnEnable() override;
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    bool flown_ = false;
    bool wasFlying_ = false;
};
