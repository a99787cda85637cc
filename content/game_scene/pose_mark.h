#pragma once

#include <vector>

#include "game/fight/base_character.h"
#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

/// Lays a mark over the pose button of the pose the player's fighter holds, and hides it when
/// that pose's button is not shown. It only reads the fighter. The shop marks its icons the
/// same way, shown while the fight's button of that pose is (the pose is owned).
class PoseMark : public Platform::Component {
public:
    Platform::Handle<BaseCharacter> fighter;
    /// The pose buttons in the fighter's pose-list order; the mark is their sibling.
    std::vector<Platform::Handle<Platform::SceneObject>> buttons;
    Platform::Handle<Platform::SceneObject> mark;
    /// Where the mark lies from a button's centre.
    Platform::Vec2 offset;
    /// When set, index for index with `buttons`: the objects whose being shown shows the mark.
    std::vector<Platform::Handle<Platform::SceneObject>> shownWith;

protected:
    // Laid as the panel is shown, so that its first drawn frame has it in place.
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
};
