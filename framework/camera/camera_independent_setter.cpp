/*
 * Collects the tagged player objects on request and passes them to the camera controller on the
 * same object, which starts following them.
 */
#include "framework/camera/camera_independent_setter.h"

#include <vector>

#include "framework/catalogues/game_values.h"
#include "framework/core/auxiliary_system.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

void CameraIndependentSetter::Awake() {
    cameraController = GetComponent<Vorn::CameraController>();
    if (!cameraController)
        Platform::Log::Error("No CameraController on the CameraIndependentSetter's object: " +
                             Name());
}

void CameraIndependentSetter::SetPlayers() {
    if (!cameraController) return;
    using Target = Platform::Handle<Platform::SceneObject>;
    std::vector<Platform::SceneObject*> players =
        GetEngine().FindObjectsWithTag(Vorn::GameValues::playerTag);
    // Raw pointers become handles because the controller keeps the list across steps and tests
    // each target for being alive.
    cameraController->SetTargetsAndActivate(
        Vorn::AuxiliarySystem::ArrayConverter<Platform::SceneObject*, Target>(
            players, [](Platform::SceneObject* player) { return Target(player); }));
}
