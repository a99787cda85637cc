#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

/// Dresses the winner's dance in the look the win earns: the dance shows during the win, before
/// the win's step of skin progress is stored, so it wears the look of that step (the boxer's
/// from 100, the ninja's at 200), the one unlocked by this very win included. It only reads
/// the stored progress.
class DanceDress : public Platform::Component {
public:
    std::vector<Platform::Handle<Platform::SceneObject>> boxer;
    Platform::Handle<Platform::SceneObject> ninja;
    /// Progress a win adds, and where each look begins.
    int step = 10, boxerFrom = 100, ninjaFrom = 200;

protected:
    void OnEnable() override;
};
