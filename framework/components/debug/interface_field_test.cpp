/*
 * Looks up a zone observer from a configured object in Awake, keeps it as a component handle and
 * registers an action with it in Start.
 */
#include "framework/components/debug/interface_field_test.h"

#include "framework/core/auxiliary_system.h"
#include "platform/core/log.h"

namespace Vorn {

// Casts from the stored component to the interface on each call; null when the handle is empty.
IZoneObserver* InterfaceFieldTest::ZoneObserver() const {
    return dynamic_cast<IZoneObserver*>(zoneObserver.Get());
}

void InterfaceFieldTest::Awake() {
    Platform::SceneObject* source = i_ZoneObserver.Get();
    if (!source) {
        // Said as the search says it, rather than failing on the missing object.
        Platform::Log::Error("Can't find component IZoneObserver in null");
        return;
    }
    auto* found = AuxiliarySystem::FindComponent<IZoneObserver>(*source);
    // Casting a null pointer gives null, so a search without a result leaves nothing for Start to
    // register with.
    zoneObserver = Platform::Handle<Platform::Component>(dynamic_cast<Component*>(found));
}

void InterfaceFieldTest::Start() {
    if (IZoneObserver* observer = ZoneObserver())
        observer->AddListenerOnTriggerEnter(IZoneObserver::Action{});
}

}  // namespace Vorn
