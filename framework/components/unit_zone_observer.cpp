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
    // One death callback per accepted entry, never taken back: each takes one entry out. The
    // unit keeps it for its whole life, so it holds handles, not pointers, to both sides.
    if (IHP* hp = entering.GetComponent<IHP>()) {
        hp->AddListenerOnUnitDied([observer = Platform::Handle<UnitZoneObserver>(this),
                                   unit = Platform::Handle<Platform::SceneObject>(entering)] {
            UnitZoneObserver* self = observer.Get();
            Platform::SceneObject* died = unit.Get();
            if (self && died) self->RemoveUnit(*died);
        });
    }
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

}  // namespace Vorn
