#pragma once

#include "framework/camera/camera_controller.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Listens for the start of a battle beside a controller; the battle start changes nothing yet.
class CameraControllerPlayerSetter : public Platform::Component {
public:
    /// The controller on the same object, found when this first runs.
    Platform::Handle<CameraController> cameraController;

    /// Called on GameEvents::START_BATTLE; does nothing.
    void OnBattleStarted();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Vorn
