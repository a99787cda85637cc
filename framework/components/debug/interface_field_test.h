#pragma once

#include "framework/interfaces/i_zone_observer.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// A test of finding an interface on a configured object: on creation it looks for the
/// IZoneObserver on i_ZoneObserver (or below it), logging when there is none; when it first
/// runs it registers an empty enter callback with it, which adds nothing.
class InterfaceFieldTest : public Platform::Component {
public:
    Platform::Handle<Platform::SceneObject> i_ZoneObserver;

    IZoneObserver* ZoneObserver() const;

protected:
    void Awake() override;
    void Start() override;

private:
    Platform::Handle<Platform::Component> zoneObserver;
};

}  // namespace Vorn
