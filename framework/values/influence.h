#pragma once

#include <any>
#include <string>

#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

/// Something acting on an entity: a tag naming its kind, a value of any type and its source.
class Influence {
public:
    std::string tag;
    std::any value;
    Platform::Handle<Platform::SceneObject> source;
};
