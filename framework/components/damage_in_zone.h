#pragma once

#include "framework/catalogues/game_values.h"
#include "framework/components/unit_zone_observer.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Damages every unit inside its zone at a fixed rate: from its creation on, at once and then
/// every damageDelay scaled seconds, each listed object with an IHP takes
/// DamagePerSecond × damageDelay points (with the defaults, 1 point every 0.1 s).
class DamageInZone : public Platform::Component {
public:
    /// The zone whose units are damaged; set with the scene content.
    Platform::Handle<UnitZoneObserver> zoneObserver;
    /// Seconds between ticks; read once, on creation.
    float damageDelay = GameValues::damageZoneDelay;

    DamageInZone();

    float DamagePerSecond() const { return _damage; }
    /// Stores the damage per second; later ticks deal the new share.
    void SetDamagePerSecond(float damagePerSecond);
    /// The same as SetDamagePerSecond.
    void SetDamage(float damagePerSecond);
    /// Points each unit loses per tick.
    float MomentalDamage() const { return momentalDamage; }

protected:
    void Awake() override;

private:
    /// One tick; scheduled by name ("Damage").
    void Damage();

    float _damage = 10;
    float momentalDamage = 0;
};

}  // namespace Vorn
