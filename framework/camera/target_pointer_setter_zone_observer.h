#pragma once

#include <string>

#include "framework/interfaces/i_zone_observer.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Feeds the target pointer named targetPointerName with the object nearest to this component
/// among those in the zone observed on its own object: at creation, then every updateDelay
/// seconds of scaled time for as long as it lives.
class TargetPointerSetterZoneObserver : public Platform::Component {
public:
    /// The pointer to feed.
    std::string targetPointerName = "Default";
    /// Seconds between two target updates.
    float updateDelay = 1;
    /// The last chosen target, or none.
    Platform::Handle<Platform::SceneObject> currentTarget;
    /// The component of the zone observer on the same object, found on creation.
    Platform::Handle<Platform::Component> zoneObserver;

    TargetPointerSetterZoneObserver();
    /// Copies the settings; the copy finds its own observer.
    TargetPointerSetterZoneObserver(const TargetPointerSetterZoneObserver& other);

    /// Chooses the nearest object in the zone (none for an empty zone) and broadcasts it to the
    /// pointer in the messenger's default mode, which requires a listener. A refusal (no pointer
    /// of that name) is logged and the next update tries again.
    void UpdateTarget();

    /// The zone observer, or null when it is missing or destroyed.
    IZoneObserver* ZoneObserver() const;

protected:
    void Awake() override;
};

}  // namespace Vorn
