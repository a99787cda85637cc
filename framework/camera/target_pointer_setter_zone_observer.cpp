/*
 * Keeps one target pointer supplied with the nearest object of a zone. Both constructors bind the
 * update by name, Awake looks up the observer and schedules that name, and each run goes from the
 * observer's list through the nearest-object search to a broadcast. The pointer is addressed only
 * by its event name, so this component holds no handle to it.
 */
#include "framework/camera/target_pointer_setter_zone_observer.h"

#include "framework/camera/target_pointer.h"
#include "framework/core/auxiliary_system.h"
#include "framework/core/vorn_exception.h"
#include "framework/messenger/messenger.h"
#include "platform/core/log.h"

namespace Vorn {

TargetPointerSetterZoneObserver::TargetPointerSetterZoneObserver() {
    BindOperation("UpdateTarget", &TargetPointerSetterZoneObserver::UpdateTarget);
}

// zoneObserver is left empty until the copy's own Awake; the binding is made again because this
// constructor does not run the default one.
TargetPointerSetterZoneObserver::TargetPointerSetterZoneObserver(
    const TargetPointerSetterZoneObserver& other)
    : Component(other),
      targetPointerName(other.targetPointerName),
      updateDelay(other.updateDelay),
      currentTarget(other.currentTarget) {
    BindOperation("UpdateTarget", &TargetPointerSetterZoneObserver::UpdateTarget);
}

void TargetPointerSetterZoneObserver::Awake() {
    zoneObserver = dynamic_cast<Platform::Component*>(GetComponent<IZoneObserver>());
    if (!zoneObserver)
        Platform::Log::Error("No zone observer on the TargetPointerSetterZoneObserver's object: " +
                             Name());
    InvokeRepeating("UpdateTarget", 0, updateDelay);
}

IZoneObserver* TargetPointerSetterZoneObserver::ZoneObserver() const {
    return dynamic_cast<IZoneObserver*>(zoneObserver.Get());
}

void TargetPointerSetterZoneObserver::UpdateTarget() {
    IZoneObserver* zone = ZoneObserver();
    // Leaves currentTarget as it was and broadcasts nothing, so the pointer is not told to drop
    // its target.
    if (!zone) return;
    currentTarget =
        AuxiliarySystem::FindNearestTarget(GetTransform().Position(), zone->GetObjectsInZone());
    Platform::Transform* transform =
        currentTarget.IsAlive() ? &currentTarget->GetTransform() : nullptr;
    // Scheduled calls do not catch what they throw: report the messenger's refusal here.
    try {
        Messenger<Platform::Transform*>::Broadcast(TargetPointer::EventName(targetPointerName),
                                                   transform);
    } catch (const VornException& e) {
        Platform::Log::Error(e.what());
    }
}

}  // namespace Vorn
