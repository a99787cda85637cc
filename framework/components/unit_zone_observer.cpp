#include "framework/components/unit_zone_observer.h"

#include "framework/components/i_hp.h"
#include "framework/core/auxiliary_system.h"
#include "platform/physics/collider.h"

namespace Vorn {

UnitZoneObserver::UnitZoneObserver(const UnitZoneObserver& other)
    : Component(other),
      targetTags(other.targetTags),
      targetLayer(other.targetLayer),
      onTriggerEnter(other.onTriggerEnter) {}

void UnitZoneObserver::AddListenerOnTriggerEnter(Action action) {
    enterListeners.Add(action);
}
void UnitZoneObserver::RemoveListenerOnTriggerEnter(Action action) {
    enterListeners.Remove(action);
}
void UnitZoneObserver::AddListenerOnTriggerExit(Action action) {
    exitListeners.Add(action);
}
void UnitZoneObserver::RemoveListenerOnTriggerExit(Action action) {
    exitListeners.Remove(action);
}

ZoneObjects& UnitZoneObserver::GetObjectsInZone() {
    RemoveGoneObjects(objectsInZone);
    return objectsInZone;
}

void UnitZoneObserver::OnTriggerEnter(Platform::Collider& other) {
    Platform::SceneObject& entering = other.GetObject();
    if (!IsLayerInMask(entering.Layer(), targetLayer) ||
        !AuxiliarySystem::CompareTags(entering.Tag(), targetTags))
        return;
    if (IHP* hp = entering.GetComponent<IHP>()) WatchForDeath(entering, *hp);
    objectsInZone.emplace_back(entering);
    enterListeners.Invoke(entering);
    onTriggerEnter.Invoke();
}

void UnitZoneObserver::OnTriggerExit(Platform::Collider& other) {
    RemoveUnit(other.GetObject());
}

void UnitZoneObserver::RemoveUnit(Platform::SceneObject& unit) {
    if (RemoveFirstEntry(objectsInZone, unit)) exitListeners.Invoke(unit);
}

void UnitZoneObserver::WatchForDeath(Platform::SceneObject& unit, IHP& hp) {
    // A unit's death callbacks cannot be taken back, so each unit gets one from this observer,
    // on its first entry, for as long as both live; while the unit is outside it finds nothing.
    std::erase_if(unitsWatchedForDeath,
                  [](const Platform::Handle<Platform::SceneObject>& h) { return !h.IsAlive(); });
    for (const auto& watched : unitsWatchedForDeath)
        if (watched.Get() == &unit) return;
    unitsWatchedForDeath.emplace_back(&unit);
    // The unit keeps the callback for its whole life: handles, not pointers, to both sides.
    hp.AddListenerOnUnitDied([observer = Platform::Handle<UnitZoneObserver>(this),
                              died = Platform::Handle<Platform::SceneObject>(&unit)] {
        UnitZoneObserver* self = observer.Get();
        Platform::SceneObject* u = died.Get();
        if (self && u) self->UnitDied(*u);
    });
}

void UnitZoneObserver::UnitDied(Platform::SceneObject& unit) {
    // Every entry of the unit goes, as one callback per entry took one out each.
    while (RemoveFirstEntry(objectsInZone, unit))
        exitListeners.Invoke(unit);
}

}  // namespace Vorn
