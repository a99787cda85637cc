/*
 * Turns a button's index into the fighter's pose; a repeated index keeps currentID, so further
 * presses of it stay on pose 0.
 */
#include "game/fight/change_pos_script.h"

#include "framework/messenger/messenger.h"
#include "game/fight/pek_events.h"

using Vorn::Messenger;
using Vorn::MessengerMode;

void ChangePosScript::changePos(int id) {
    if (!BC) return;
    if (id != currentID) {
        BC->changePos(BC->posList[id]);
        currentID = id;
        Messenger<>::Broadcast(PekEvents::ON_NEW_POS_SET, MessengerMode::DONT_REQUIRE_LISTENER);
    } else {
        BC->changePos(BC->posList[0]);
    }
}
