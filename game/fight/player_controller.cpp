#include "game/fight/player_controller.h"

#include "platform/input/input_system.h"
#include "platform/input/key_code.h"
#include "platform/scene/engine.h"

using namespace Platform;

void PlayerController::Update() {
    InputSystem& input = GetEngine().System<InputSystem>();
    // Polled and left alone: these keys do nothing in the game.
    (void)input.GetKey(KeyCode::Space);
    (void)input.GetKey(KeyCode::A);
}
