#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/components/zone_observer_parts.h"
#include "framework/interfaces/i_zone_observer.h"
#include "platform/core/callback_list.h"
#include "platform/scene/component.h"

namespace Vorn {

/// A zone observer for the trigger collider on its own object: accepts an entering collider
/// whose layer is in targetLayer and whose tag is among targetTags but not among exceptTags,
/// and lists the collider's object once per accepted collider (an object with two colliders is
/// listed twice). Objects deactivated or destroyed inside send no exit; the next read of the
/// list drops them.
class SimpleZoneObserver : public Platform::Component, public IZoneObserver {
public:
    /// Accepted tags; an empty list accepts nothing.
    std::vector<std::string> targetTags;
    /// Refused tags, even when among targetTags.
    std::vector<std::string> exceptTags;
    /// Accepted layers, one bit per layer index.
    int32_t targetLayer = 0;
    /// After each accepted entry, after the enter listeners.
    Platform::CallbackList onTriggerEnter;

    SimpleZoneObserver() = default;
    /// Copies the settings; the copy starts with no listeners and nothing inside.
    SimpleZoneObserver(const SimpleZoneObserver& other);

    void AddListenerOnTriggerEnter(Action action) override;
    void RemoveListenerOnTriggerEnter(Action action) override;
    void RemoveListenerOnTriggerExit(Action action) override;
    ZoneObjects& GetObjectsInZone() override;

protected:
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

private:
    // Reached only through IZoneObserver.
    void AddListenerOnTriggerExit(Action action) override;

    ZoneListeners enterListeners;
    ZoneListeners exitListeners;
    ZoneObjects objectsInZone;
};

}  // namespace Vorn
