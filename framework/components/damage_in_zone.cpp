#include "framework/components/damage_in_zone.h"

#include "framework/components/i_hp.h"
#include "platform/core/vec.h"

namespace Vorn {

DamageInZone::DamageInZone() {
    BindOperation("Damage", &DamageInZone::Damage);
}

void DamageInZone::SetDamagePerSecond(float damagePerSecond) {
    _damage = damagePerSecond;
    momentalDamage = _damage * damageDelay;
}

void DamageInZone::SetDamage(float damagePerSecond) {
    SetDamagePerSecond(damagePerSecond);
}

void DamageInZone::Awake() {
    momentalDamage = _damage * damageDelay;
    // Delay 0: the first tick comes in the first frame after creation.
    InvokeRepeating("Damage", 0, damageDelay);
}

void DamageInZone::Damage() {
    UnitZoneObserver* zone = zoneObserver.Get();
    if (!zone) return;
    // A unit's death takes it out of the live list: walk a copy.
    const ZoneObjects inside = zone->GetObjectsInZone();
    for (const auto& entry : inside)
        if (Platform::SceneObject* unit = entry.Get())
            if (IHP* hp = unit->GetComponent<IHP>())
                hp->DamageUnit(momentalDamage, Platform::Vec3::Zero());
}

}  // namespace Vorn
