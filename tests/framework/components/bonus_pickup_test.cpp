/*
 * Moves units into a zone that carries a BonusPickup and checks what they receive and whether the
 * pickup stays. The zone observer reports who entered, the pickup hands its abilities to that
 * unit's AbilityController, and the pool manager has to exist for the copies to be made.
 */
#include "framework/components/bonus_pickup.h"

#include <gtest/gtest.h>

#include "framework/components/ability_controller.h"
#include "framework/components/bonus_empty.h"
#include "framework/components/simple_zone_observer.h"
#include "framework/pool/pool_manager.h"
#include "zone_fixture.h"

namespace ZoneTesting {
namespace {

TEST_F(ZoneTest, UnitsEnteringAPickupBeforeItGoesAllReceiveItsAbilities) {
    engine.CreateObject("Pool").AddComponent<Vorn::PoolManager>();
    auto& bonus =
        engine.CreateTemplate("Bonus").AddComponentWith<Vorn::BonusEmpty>([](Vorn::BonusEmpty& b) {
            // Plural copies stack, so listing the same template twice leaves two under each
            // holder. With the single type the second would replace the first.
            b.abilityInteractionType = Vorn::AbilityBase::AbilityInteractionType::plural;
        });
    auto& zone = Zone<Vorn::SimpleZoneObserver>([](Vorn::SimpleZoneObserver& z) {
        z.targetTags = {"Player"};
        z.targetLayer = ~0;
    });
    zone.GetObject().AddComponentWith<Vorn::BonusPickup>([&](Vorn::BonusPickup& p) {
        p.abilities = {&bonus, &bonus};
    });
    // A handle can still be asked after the object is destroyed, whereas the zone reference could
    // not be used then.
    const Handle<SceneObject> pickup(zone.GetObject());

    SceneObject& a = Body("A", "Player", 0, {10, 3, 0});
    SceneObject& b = Body("B", "Player", 0, {10, -3, 0});
    auto& ca = a.AddComponent<Vorn::AbilityController>();
    auto& cb = b.AddComponent<Vorn::AbilityController>();
    // Both units start 10 away, outside the zone, and have their controllers before they are moved
    // in.
    engine.RunFrames(2);
    a.GetTransform().SetPosition({0, 0.5f, 0});
    b.GetTransform().SetPosition({0, -0.5f, 0});
    engine.RunFrame();  // both enter in one step
    EXPECT_EQ(ca.AbilityParent()->GetTransform().Children().size(), 2u);
    EXPECT_EQ(cb.AbilityParent()->GetTransform().Children().size(), 2u);
    engine.RunFrame();  // 0.01 s later the pickup is gone
    EXPECT_FALSE(pickup.IsAlive());
}

TEST_F(ZoneTest, APickupEnteredByAUnitWithoutAControllerSaysSoAndStays) {
    engine.CreateObject("Pool").AddComponent<Vorn::PoolManager>();
    auto& zone = Zone<Vorn::SimpleZoneObserver>([](Vorn::SimpleZoneObserver& z) {
        z.targetTags = {"Player"};
        z.targetLayer = ~0;
    });
    // The pickup has no abilities, so the error comes from the missing controller and not from a
    // failed activation.
    zone.GetObject().AddComponent<Vorn::BonusPickup>();
    SceneObject& stranger = Body("Stranger", "Player", 0, {10, 0, 0});
    engine.RunFrames(2);
    LogCapture log;
    MoveTo(stranger, {0, 0, 0});
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't find component AbilityController in Stranger"), 1);
    EXPECT_FALSE(zone.GetObject().IsGoingAway());
}

}  // namespace
}  // namespace ZoneTesting
