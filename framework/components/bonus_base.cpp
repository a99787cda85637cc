#include "framework/components/bonus_base.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

BonusBase::BonusBase() {
    BindOperation("Deactivate", &BonusBase::Deactivate);
}

void BonusBase::Activate(Platform::SceneObject& _unit) {
    // Listeners may still change the duration here without the warning on a first
    // activation: the unit is not yet set.
    onActivationStart.Invoke();
    unit = Platform::Handle<Platform::SceneObject>(_unit);
    ended = false;
    activated = true;
    if (bonusDuration > 0) Invoke("Deactivate", bonusDuration);
    ActivateBonus();
}

void BonusBase::Deactivate() {
    // The scheduled end and a replacement may meet in one frame, before the destruction.
    if (ended) return;
    ended = true;
    activated = false;
    CancelInvoke("Deactivate");
    DeactivateBonus();
    GetEngine().Destroy(GetObject());
}

void BonusBase::SetBonusDuration(float duration) {
    bonusDuration = duration;
    if (unit.IsAlive())
        Platform::Log::Error(
            "Duration is refreshed, but it will not be applyed to current bonus lifetime");
}

}  // namespace Vorn
