/*
 * Keeps the list of objects inside a trigger and reports changes to it. An entering collider must
 * pass the layer and tag tests before its object is listed and announced. A leaving one is
 * announced only if its object is still listed, so an object refused on entry causes no exit call.
 */
#include "framework/components/simple_zone_observer.h"

#include "framework/core/auxiliary_system.h"
#include "platform/physics/collider.h"

namespace Vorn {

// Names the copied members one by one to leave out the listeners and the objects inside; a new
// setting must be added here too.
SimpleZoneObserver::SimpleZoneObserver(const SimpleZoneObserver& other)
    : Component(other),
      targetTags(other.targetTags),
      exceptTags(other.exceptTags),
      targetLayer(other.targetLayer),
      onTriggerEnter(other.onTriggerEnter) {}

void SimpleZoneObserver::AddListenerOnTriggerEnter(Action action) {
    enterListeners.Add(action);
}
void SimpleZoneObserver::RemoveListenerOnTriggerEnter(Action action) {
    enterListeners.Remove(action);
}
void SimpleZoneObserver::AddListenerOnTriggerExit(Action action) {
    exitListeners.Add(action);
}
void SimpleZoneObserver::RemoveListenerOnTriggerExit(Action action) {
    exitListeners.Remove(action);
}

ZoneObjects& SimpleZoneObserver::GetObjectsInZone() {
    RemoveGoneObjects(objectsInZone);
    return objectsInZone;
}

void SimpleZoneObserver::OnTriggerEnter(Platform::Collider& other) {
    Platform::SceneObject& entering = other.GetObject();
    if (!IsLayerInMask(entering.Layer(), targetLayer)) return;
    if (!AuxiliarySystem::CompareTags(entering.Tag(), targetTags)) return;
    if (AuxiliarySystem::CompareTags(entering.Tag(), exceptTags)) return;
    // Listed before the calls, so a listener that reads GetObjectsInZone already finds the
    // newcomer.
    objectsInZone.emplace_back(entering);
    enterListeners.Invoke(entering);
    onTriggerEnter.Invoke();
}

void SimpleZoneObserver::OnTriggerExit(Platform::Collider& other) {
    Platform::SceneObject& leaving = other.GetObject();
    // The tests are not repeated, so an object whose tag changed inside can still leave. One entry
    // goes per leaving collider: an object listed twice is announced twice.
    if (RemoveFirstEntry(objectsInZone, leaving)) exitListeners.Invoke(leaving);
}

}  // namespace Vorn
