#pragma once

#include <cstdint>

#include "game/fight/base_character.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

/// The pose buttons: each passes its pose index 0 … 5 to changePos.
class ChangePosScript : public Platform::Component {
public:
    /// State: the last pose index chosen through the buttons.
    int32_t currentID = 0;
    /// The player's fighter.
    Platform::Handle<BaseCharacter> BC;

    /// A different index takes that pose and broadcasts "ON_NEW_POS_SET"; the same index again
    /// falls back to pose 0 without a broadcast.
    void changePos(int id);
};
