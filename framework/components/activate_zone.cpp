/*
 * Turns a trigger entry into a TryActivate call on the entering object once its tag has passed the
 * filter.
 */
#include "framework/components/activate_zone.h"

#include "framework/components/i_activator.h"
#include "framework/core/auxiliary_system.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace Vorn {

void ActivateZone::OnTriggerEnter(Platform::Collider& other) {
    Platform::SceneObject& entering = other.GetObject();
    if (!AuxiliarySystem::CompareTags(entering.Tag(), targetTags)) {
        Platform::Log::Info("Is not Activated " + other.Name());
        return;
    }
    // An object with an accepted tag but no IActivator is passed over without a log line.
    if (IActivator* activator = entering.GetComponent<IActivator>()) activator->TryActivate();
}

}  // namespace Vorn
