/*
 * Finds the controller in Start and, if the flag is set, passes it a copy of the list, so later
 * edits to targets here do not reach it.
 */
#include "framework/camera/camera_controller_manual_activator.h"

#include "platform/core/log.h"

namespace Vorn {

void CameraControllerManualActivator::Start() {
    cameraController = GetComponent<CameraController>();
    if (!cameraController) {
        Platform::Log::Error(
            "No CameraController on the CameraControllerManualActivator's object: " + Name());
        return;
    }
    if (isActivateCameraOnStart) cameraController->SetTargetsAndActivate(targets);
}

}  // namespace Vorn
