#pragma once

#include <vector>

#include "framework/components/ability_base.h"
#include "framework/interfaces/i_zone_observer.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// A pickup in the level: gives its abilities to a unit entering the zone of the
/// IZoneObserver on its own object (through the unit's AbilityController), then destroys its
/// object 0.01 s later. Every entry before that gives the abilities again.
class BonusPickup : public Platform::Component {
public:
    /// Templates given, in order.
    std::vector<Platform::Handle<AbilityBase>> abilities;

    BonusPickup() = default;
    /// Copies the templates; the copy finds its own zone.
    BonusPickup(const BonusPickup& other);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTargetEnter(Platform::SceneObject& target);
    IZoneObserver::Action EnterListener() { return {this, &BonusPickup::OnTargetEnter}; }

    /// The IZoneObserver on the same object.
    Platform::Handle<Platform::Component> zoneObserver;
};

}  // namespace Vorn
