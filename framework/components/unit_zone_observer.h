#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/components/zone_observer_parts.h"
#include "framework/interfaces/i_zone_observer.h"
#include "platform/core/callback_list.h"
#include "platform/scene/component.h"

namespace Vorn {

class IHP;

/// A zone observer of units for the trigger collider on its own object: accepts an entering
/// collider whose layer is in targetLayer and whose tag is among targetTags, and drops a unit
/// from its list when the unit's IHP reports its death, as if it had left. Objects
/// deactivated or destroyed inside send no exit; the next read of the list drops them.
/// Each unit gets at most one death callback from an observer (on its first entry), however
/// often it comes and goes; it does nothing while the unit is outside or the observer is gone.
class UnitZoneObserver : public Platform::Component, public IZoneObserver {
public:
    /// Accepted tags; an empty list accepts nothing.
    std::vector<std::string> targetTags;
    /// Accepted layers, one bit per layer index.
    int32_t targetLayer = 0;
    /// After each accepted entry, after the enter listeners.
    Platform::CallbackList onTriggerEnter;

    UnitZoneObserver() = default;
    /// Copies the settings; the copy starts with no listeners and nothing inside.
    UnitZoneObserver(const UnitZoneObserver& other);

    void AddListenerOnTriggerEnter(Action action) override;
    void RemoveListenerOnTriggerEnter(Action action) override;
    void AddListenerOnTriggerExit(Action action) override;
    void RemoveListenerOnTriggerExit(Action action) override;
    ZoneObjects& GetObjectsInZone() override;

protected:
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

private:
    /// Takes the first entry of `unit` out and tells the exit listeners; nothing if absent.
    void RemoveUnit(Platform::SceneObject& unit);
    /// Registers this observer's one death callback with `unit`, unless it has it already.
    void WatchForDeath(Platform::SceneObject& unit, IHP& hp);
    /// Takes every entry of `unit` out, telling the exit listeners for each.
    void UnitDied(Platform::SceneObject& unit);

    ZoneListeners enterListeners;
    ZoneListeners exitListeners;
    ZoneObjects objectsInZone;
    std::vector<Platform::Handle<Platform::SceneObject>> unitsWatchedForDeath;
};

}  // namespace Vorn
