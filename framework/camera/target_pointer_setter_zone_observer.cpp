#include "framework/camera/target_pointer_setter_zone_observer.h"

#include "framework/camera/target_pointer.h"
#include "framework/core/auxiliary_system.h"
#include "framework/core/messenger.h"
#include "framework/core/vorn_exception.h"
#include "platform/core/log.h"

namespace Vorn {

TargetPointerSetterZoneObserver::TargetPointerSetterZoneObserver() {
    BindOperation("UpdateTarget", &TargetPointerSetterZoneObserver::UpdateTarget);
}

TargetPointerSetterZoneObserver::TargetPointerSetterZoneObserver(
    const TargetPointerSetterZoneObserver& other)
    : Component(other),
      targetPointerName(other.targetPointerName),
      updateDelay(other.updateDelay),
      currentTarget(other.currentTarget) {
    BindOperation("UpdateTarget", &TargetPointerSetterZoneObserver::UpdateTarget);
}

void TargetPointerSetterZoneObserver::Awake() {
    zoneObserver = GetComponent<IZoneObserver>();
    if (!zoneObserver)
        Platform::Log::Error("No zone observer on the TargetPointerSetterZoneObserver's object: " +
                             Name());
    InvokeRepeating("UpdateTarget", 0, updateDelay);
}

void TargetPointerSetterZoneObserver::UpdateTarget() {
    if (!zoneObserver) return;
    currentTarget = AuxiliarySystem::FindNearestTarget(GetTransform().Position(),
                                                       zoneObserver->GetObjectsInZone());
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
