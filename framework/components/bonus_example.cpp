/*
 * Moves the unit on a repeating timer that ActivateBonus starts and DeactivateBonus stops, using
 * the unit BonusBase stores before it calls ActivateBonus.
 */
#include "framework/components/bonus_example.h"

#include "platform/scene/engine.h"

namespace Vorn {

BonusExample::BonusExample() {
    BindOperation("RepeatPosition", &BonusExample::RepeatPosition);
}

void BonusExample::ActivateBonus() {
    InvokeRepeating("RepeatPosition", 0, 2);
}

void BonusExample::RepeatPosition() {
    Platform::Random& random = GetEngine().GetRandom();
    const float x = static_cast<float>(random.Range(0, 10));
    const float y = static_cast<float>(random.Range(0, 10));
    const float z = static_cast<float>(random.Range(0, 10));
    // Resolved on every tick, since the unit may be destroyed while the bonus still runs.
    if (Platform::SceneObject* u = unit.Get()) u->GetTransform().SetPosition({x, y, z});
}

void BonusExample::DeactivateBonus() {
    // Stops the jumps before the move to the origin.
    CancelInvoke();
    if (Platform::SceneObject* u = unit.Get()) u->GetTransform().SetPosition({0, 0, 0});
}

}  // namespace Vorn
