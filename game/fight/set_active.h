#pragma once

#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

/// Shows or hides a scene reference of the content; an unset or destroyed one is left alone,
/// as the game's panels and effects may be missing from a small scene.
inline void SetActive(const Platform::Handle<Platform::SceneObject>& object, bool active) {
    if (Platform::SceneObject* o = object.Get()) o->SetActive(active);
}
