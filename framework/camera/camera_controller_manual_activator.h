#pragma once

#include <vector>

#include "framework/camera/camera_controller.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Hands the controller on its own object a fixed list of targets from the scene content.
class CameraControllerManualActivator : public Platform::Component {
public:
    /// Whether the controller gets `targets` and is activated when this first runs.
    bool isActivateCameraOnStart = false;
    std::vector<Platform::Handle<Platform::SceneObject>> targets;
    /// The controller on the same object, found when this first runs.
    Platform::Handle<CameraController> cameraController;

protected:
    void Start() override;
};

}  // namespace Vorn
