/*
 * Places units in a zone and lets a separate DamageInZone object hurt those that the zone's
 * observer lists. Damage is set per second and dealt in ticks, each worth the rate times the delay
 * between them. The units have to be listed before the damage object is made, since its first tick
 * comes in the first frame after that; the tests therefore run two frames first.
 */
#include "framework/components/damage_in_zone.h"

#include <gtest/gtest.h>

#include "zone_fixture.h"

namespace ZoneTesting {
namespace {

using Vorn::DamageInZone;
using Vorn::UnitZoneObserver;

class DamageInZoneTest : public ZoneTest {
protected:
    void SetUp() override {
        ZoneTest::SetUp();
        zone = &Zone<UnitZoneObserver>([](UnitZoneObserver& z) {
            z.targetLayer = -1;
            z.targetTags = {"Enemy"};
        });
    }
    TestUnit& Unit(const std::string& name, Vec3 at) {
        return Body(name, "Enemy", 0, at).AddComponent<TestUnit>();
    }
    // A negative rate means that the component's own default is kept. Zero is passed on as a real
    // rate.
    DamageInZone& MakeDamage(float perSecond = -1) {
        return engine.CreateObject("Damage").AddComponentWith<DamageInZone>([&](DamageInZone& d) {
            d.zoneObserver = *zone;
            if (perSecond >= 0) d.SetDamagePerSecond(perSecond);
        });
    }
    UnitZoneObserver* zone = nullptr;
};

TEST_F(DamageInZoneTest, DealsOnePointEveryTenthOfASecondByDefault) {
    TestUnit& inside = Unit("Inside", {0, 0, 0});
    TestUnit& outside = Unit("Outside", {5, 0, 0});
    Body("Crate", "Enemy", 0, {0.3f, 0, 0});  // listed, but has no health
    engine.RunFrames(2);
    // The two are the unit inside and the crate, so the tick has to pass over a listed object
    // without health.
    ASSERT_EQ(zone->GetObjectsInZone().size(), 2u);

    DamageInZone& damage = MakeDamage();
    EXPECT_FLOAT_EQ(damage.damageDelay, 0.1f);
    EXPECT_FLOAT_EQ(damage.DamagePerSecond(), 10);
    EXPECT_FLOAT_EQ(damage.MomentalDamage(), 1);
    EXPECT_TRUE(inside.damageTaken.empty());
    engine.RunFrame();
    EXPECT_EQ(inside.damageTaken, (std::vector<float>{1})) << "first tick in the first frame";
    // Ticks fall at 0, 0.1 and so on up to 0.9 s, which makes ten points and takes the health from
    // 100 to 90. The eleventh is due at 1 s.
    engine.RunFor(0.96);  // just short of a second after creation
    EXPECT_EQ(inside.damageTaken.size(), 10u);
    EXPECT_FLOAT_EQ(inside.health, 90);
    engine.RunFrame();
    EXPECT_EQ(inside.damageTaken.size(), 11u);
    EXPECT_TRUE(outside.damageTaken.empty());
}

TEST_F(DamageInZoneTest, AChangedRateAppliesToLaterTicks) {
    TestUnit& unit = Unit("Unit", {0, 0, 0});
    engine.RunFrames(2);
    DamageInZone& damage = MakeDamage(25);
    EXPECT_FLOAT_EQ(damage.MomentalDamage(), 2.5f);
    engine.RunFor(0.98);
    ASSERT_EQ(unit.damageTaken.size(), 10u) << "ten ticks a second";
    EXPECT_FLOAT_EQ(unit.damageTaken.back(), 2.5f);

    // The argument is a rate per second, not the size of a tick: 5 times the 0.1 s delay gives
    // 0.5.
    damage.SetDamage(5);
    EXPECT_FLOAT_EQ(damage.DamagePerSecond(), 5);
    EXPECT_FLOAT_EQ(damage.MomentalDamage(), 0.5f);
    engine.RunFrame();
    ASSERT_EQ(unit.damageTaken.size(), 11u);
    EXPECT_FLOAT_EQ(unit.damageTaken.back(), 0.5f);
}

TEST_F(DamageInZoneTest, AUnitKilledByATickDoesNotShieldTheOthers) {
    TestUnit& frail = Unit("Frail", {0, 0, 0});
    TestUnit& tough = Unit("Tough", {0.3f, 0, 0});
    // One default tick is exactly enough to kill this unit, which then drops out of the zone's
    // list during the same round of damage. The other unit must still get its share.
    frail.health = 1;
    engine.RunFrames(2);
    MakeDamage();
    engine.RunFrame();
    EXPECT_EQ(frail.damageTaken.size(), 1u);
    EXPECT_EQ(tough.damageTaken.size(), 1u);
    EXPECT_EQ(Names(zone->GetObjectsInZone()), (Strings{"Tough"}));
}

}  // namespace
}  // namespace ZoneTesting
