/*
 * Adds the same x turn to the local rotation in each physics step until SetPos draws another,
 * pausing with the fighter.
 */
#include "game/fight/ii_rotate.h"

#include "game/fight/base_character.h"
#include "platform/scene/engine.h"

using namespace Platform;

void IIRotate::Start() {
    SetPos();
}

void IIRotate::SetPos() {
    targetPosX = static_cast<float>(GetEngine().GetRandom().Range(0, 5));
}

void IIRotate::FixedUpdate() {
    BaseCharacter* fighter = GetComponent<BaseCharacter>();
    if (!fighter || fighter->isPause) return;
    // Transform::Rotate, with the step's turn made once per rate.
    if (!(turnFor_ == targetPosX)) {
        // turnFor_ starts as NaN, which equals nothing, so the first step always builds the turn.
        turn_ = Quat::Euler({targetPosX, 0, 0});
        turnFor_ = targetPosX;
    }
    Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() * turn_);
}
