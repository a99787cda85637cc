#pragma once

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

/// Spawns a firework every 0.05 s of game time while its object is active, from its first run.
class Firewerks : public Platform::Component {
public:
    Platform::Handle<Platform::Camera> cam;
    Platform::Handle<Platform::SceneObject> fireTemplate;

protected:
    void Start() override;

private:
    Platform::Routine FirewerksGen();
};
