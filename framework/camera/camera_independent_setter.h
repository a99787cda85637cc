#pragma once

#include "framework/camera/camera_controller.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

/// Hands the controller on its own object every object tagged as a player.
class CameraIndependentSetter : public Platform::Component {
public:
    /// The controller on the same object, found on creation.
    Platform::Handle<Vorn::CameraController> cameraController;

    /// Frames the objects tagged GameValues::playerTag (found now) and activates the controller.
    void SetPlayers();

protected:
    void Awake() override;
};
