/*
 * Links a zone's enter event to the handing out of abilities. Awake subscribes to the observer on
 * the same object, each entry then goes through OnTargetEnter to the entering unit's
 * AbilityController, and OnDestroy unsubscribes.
 */
#include "framework/components/bonus_pickup.h"

#include "framework/components/ability_controller.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

BonusPickup::BonusPickup(const BonusPickup& other) : Component(other), abilities(other.abilities) {}

void BonusPickup::Awake() {
    auto* observer = GetComponent<IZoneObserver>();
    if (!observer) {
        Platform::Log::Error("Can't find component IZoneObserver in " + Name());
        return;
    }
    // The handle stores a Component, so the interface is cast across to it here and back again in
    // OnDestroy.
    zoneObserver = Platform::Handle<Platform::Component>(dynamic_cast<Component*>(observer));
    observer->AddListenerOnTriggerEnter(EnterListener());
}

void BonusPickup::OnDestroy() {
    if (auto* observer = dynamic_cast<IZoneObserver*>(zoneObserver.Get()))
        observer->RemoveListenerOnTriggerEnter(EnterListener());
}

void BonusPickup::OnTargetEnter(Platform::SceneObject& target) {
    auto* controller = target.GetComponent<AbilityController>();
    if (!controller) {
        // The zone's tags should admit only units that can take abilities; the pickup waits
        // for one that can.
        Platform::Log::Error("Can't find component AbilityController in " + target.Name());
        return;
    }
    // A copy, because activating an ability runs code that could change the list during the walk.
    const auto given = abilities;
    for (const auto& t : given)
        if (AbilityBase* ability = t.Get()) controller->ActivateAbility(ability->GetObject(), true);
    // Reached even when no template was alive; only a target without a controller leaves the
    // pickup in place.
    GetEngine().Destroy(GetObject(), 0.01);
}

}  // namespace Vorn
