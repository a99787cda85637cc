#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

/// Shows and hides objects on a click: the end screens hiding themselves before the next
/// fight, the sound buttons swapping places.
class ActivationSwitch : public Platform::Component {
public:
    std::vector<Platform::Handle<Platform::SceneObject>> hide;
    std::vector<Platform::Handle<Platform::SceneObject>> show;

    /// Hides every object of `hide`, then shows every object of `show`.
    void Apply();
};
