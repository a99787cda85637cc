/*
 * Drives a zone observer through a small physics scene and checks which objects it lists and what
 * it reports to listeners. Bodies come from the fixture, the recorder collects the zone's events
 * in one log, and the tests compare that log with GetObjectsInZone. Physics needs frames to notice
 * a placement, while a unit's death must take effect inside the Die call. The last test bypasses
 * physics and raises the trigger events by hand.
 */
#include "framework/components/unit_zone_observer.h"

#include <gtest/gtest.h>

#include "zone_fixture.h"

namespace ZoneTesting {
namespace {

using Vorn::UnitZoneObserver;

class UnitZoneTest : public ZoneTest {
protected:
    // The mask 1 << 8 selects layer 8, the layer that Unit puts its bodies on. The zone's own
    // onTriggerEnter is wired to Callback, separately from the listeners that Recorder::Watch
    // adds.
    UnitZoneObserver& MakeZone() {
        return Zone<UnitZoneObserver>([this](UnitZoneObserver& z) {
            z.targetLayer = 1 << 8;
            z.targetTags = {"Enemy"};
            z.onTriggerEnter.Add(recorder, &Recorder::Callback);
        });
    }
    TestUnit& Unit(const std::string& name, Vec3 at) {
        return Body(name, "Enemy", 8, at).AddComponent<TestUnit>();
    }
};

TEST_F(UnitZoneTest, FiltersByLayerAndTargetTags) {
    UnitZoneObserver& zone = MakeZone();
    recorder.Watch(zone);
    // The box reaches 1 from the origin, so these three balls are inside it and differ just in
    // layer or tag.
    Body("Unit", "Enemy", 8, {0, 0, 0});
    Body("OtherLayer", "Enemy", 9, {0.2f, 0, 0});
    Body("OtherTag", "Player", 8, {-0.2f, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(Names(zone.GetObjectsInZone()), (Strings{"Unit"}));
    EXPECT_EQ(recorder.log, (Strings{"enter Unit", "callback"}));
}

TEST_F(UnitZoneTest, AUnitThatDiesInsideLeavesAtOnceOneThatDiesOutsideCausesNothing) {
    UnitZoneObserver& zone = MakeZone();
    recorder.Watch(zone);
    TestUnit& a = Unit("A", {0, 0, 0});
    TestUnit& b = Unit("B", {0.3f, 0, 0});
    engine.RunFrames(2);
    ASSERT_EQ(Names(zone.GetObjectsInZone()), (Strings{"A", "B"}));

    // No frame runs before the checks, so the exit has to come from the death callback and not
    // from a physics step.
    a.Die();
    EXPECT_EQ(Names(zone.GetObjectsInZone()), (Strings{"B"}));
    EXPECT_EQ(recorder.log.back(), "exit A");

    MoveTo(b.GetObject(), {5, 0, 0});
    EXPECT_EQ(recorder.log.back(), "exit B");
    // Emptied so that an entry found after b.Die() can have no other source.
    recorder.log.clear();
    b.Die();
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_TRUE(zone.GetObjectsInZone().empty());
}

TEST_F(UnitZoneTest, ReadingPurgesUnitsDestroyedInsideAndALateDeathFindsNothing) {
    UnitZoneObserver& zone = MakeZone();
    TestUnit& a = Unit("A", {0, 0, 0});
    TestUnit& b = Unit("B", {0.3f, 0, 0});
    engine.RunFrames(2);
    // Deactivated without Die, so the death callback has not run and the zone still has to drop B
    // from its list.
    b.GetObject().SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(Names(zone.GetObjectsInZone()), (Strings{"A"}));
    b.Die();  // its death callback is still registered
    EXPECT_EQ(Names(zone.GetObjectsInZone()), (Strings{"A"}));

    // The observer gone before its unit dies: the kept callback does nothing.
    engine.DestroyImmediate(zone.GetObject());
    engine.RunFrame();
    a.Die();
    SUCCEED();
}

// However often a unit comes and goes, it holds one death callback of the observer, and its
// death inside still takes it out once.
TEST_F(UnitZoneTest, AUnitComingAndGoingHoldsOneDeathCallback) {
    UnitZoneObserver& zone = MakeZone();
    UnitZoneObserver& other = MakeZone();
    recorder.Watch(zone);
    // x = 5 lies outside both boxes, so physics adds no events to those raised by hand below.
    TestUnit& a = Unit("A", {5, 0, 0});
    engine.RunFrame();
    Collider& body = *a.GetComponent<Collider>();
    for (int i = 0; i < 10000; ++i) {
        ComponentHooks::TriggerEnter(zone, body);
        ComponentHooks::TriggerExit(zone, body);
    }
    // TestUnit appends whatever it is given, so an observer registering on each entry would leave
    // 10000 callbacks here.
    EXPECT_EQ(a.onDied.size(), 1u);
    ComponentHooks::TriggerEnter(other, body);
    EXPECT_EQ(a.onDied.size(), 2u) << "one per observer";

    // The unit is now inside both zones, but the recorder watches `zone` alone, which is why a
    // single exit is expected.
    ComponentHooks::TriggerEnter(zone, body);
    recorder.log.clear();
    a.Die();
    EXPECT_EQ(recorder.log, (Strings{"exit A"}));
    EXPECT_TRUE(zone.GetObjectsInZone().empty());
    EXPECT_TRUE(other.GetObjectsInZone().empty());
}

}  // namespace
}  // namespace ZoneTesting
