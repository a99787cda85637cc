/*
 * Keeps a battle-start listener registered from creation to destruction and looks up the
 * controller beside it; the handler is empty, so a battle start leaves the camera as it is.
 */
#include "framework/camera/camera_controller_player_setter.h"

#include "framework/catalogues/game_events.h"
#include "framework/messenger/messenger.h"

namespace Vorn {

void CameraControllerPlayerSetter::Awake() {
    Messenger<>::AddListener<&CameraControllerPlayerSetter::OnBattleStarted>(
        GameEvents::START_BATTLE, this);
}

void CameraControllerPlayerSetter::Start() {
    cameraController = GetComponent<CameraController>();
}

void CameraControllerPlayerSetter::OnDestroy() {
    Messenger<>::RemoveListener<&CameraControllerPlayerSetter::OnBattleStarted>(
        GameEvents::START_BATTLE, this);
}

void CameraControllerPlayerSetter::OnBattleStarted() {}

}  // namespace Vorn
