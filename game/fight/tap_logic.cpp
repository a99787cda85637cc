/*
 * Turns drag events into state that FixedUpdate applies to the fighter and to the level-1 start.
 */
#include "game/fight/tap_logic.h"

#include "game/meta/menu.h"
#include "game/meta/stored_ints.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

using namespace Platform;

void TapLogic::OnBeginDrag(const PointerEventData& data) {
    startcamera = data.position.x;
    if (playerTransform) startPlayer = playerTransform->GetTransform().EulerAngles().x;
    isRotate = true;
    // Both flags start true above level 1 or while the panel is hidden; otherwise each direction
    // must be seen.
    le = ri = !(GUI && GUI->ActiveInHierarchy()) || StoredLevel() > 1;
}

void TapLogic::OnDrag(const PointerEventData& data) {
    if (data.delta.x > 0) ri = true;
    if (data.delta.x < 0) le = true;
}

void TapLogic::OnEndDrag(const PointerEventData&) {
    isRotate = false;
}

void TapLogic::FixedUpdate() {
    if (isRotate && playerTransform) {
        const float pointerX = GetEngine().System<InputSystem>().PointerPosition().x;
        // Dragging from x 200 to 260 gives (200 - 260) * -0.5 = 30 degrees added.
        playerTransform->GetTransform().SetEulerAngles(
            {startPlayer + (startcamera - pointerX) * -0.5f, 90, 0});
    }
    // Hiding the board makes this run once; a second go() would toggle the pause back.
    if (le && ri && StoredLevel() <= 1 && board && board->ActiveSelf()) {
        if (menu) menu->go();
        board->SetActive(false);
    }
}
