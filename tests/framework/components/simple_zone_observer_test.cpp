/*
 * Drives SimpleZoneObserver through real physics steps and checks whom it admits, whom it tells
 * and what its list holds. The tests build a zone and bodies with the ZoneTest fixture, run frames
 * so that the physics reports contacts, then compare the recorder's log and the names in the zone.
 * Entries and exits show up only after frames have run, so reads follow RunFrames or MoveTo. The
 * filter cases share one parameterised test; the others cover listeners, multiple colliders,
 * purging and copying.
 */
#include "framework/components/simple_zone_observer.h"

#include <gtest/gtest.h>

#include "zone_fixture.h"

namespace ZoneTesting {
namespace {

using Vorn::SimpleZoneObserver;
using Vorn::ZoneObjects;

struct FilterCase {
    const char* what;
    int layer;
    std::string tag;
    // Bit mask of admitted layers: layer n passes when bit n is set. kUnit is 1 << 8 = 256, so
    // layer 8 passes and layer 9 doesn't; INT32_MIN has just bit 31 set, and 0 admits none.
    int32_t targetLayer;
    Strings targetTags, exceptTags;
    bool accepted;
};

class SimpleZoneFilterTest : public ZoneTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SimpleZoneFilterTest, AcceptsByLayerTargetAndExceptedTags) {
    const FilterCase& c = GetParam();
    auto& zone = Zone<SimpleZoneObserver>([&](SimpleZoneObserver& z) {
        z.targetLayer = c.targetLayer;
        z.targetTags = c.targetTags;
        z.exceptTags = c.exceptTags;
    });
    recorder.Watch(zone);
    SceneObject& body = Body("Body", c.tag, c.layer, {0, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(zone.GetObjectsInZone().size(), c.accepted ? 1u : 0u);
    MoveTo(body, {5, 0, 0});
    // A refused object leaves without an exit.
    EXPECT_EQ(recorder.log, c.accepted ? (Strings{"enter Body", "exit Body"}) : Strings{});
}

const int32_t kUnit = 1 << 8;
INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleZoneFilterTest,
    ::testing::Values(
        FilterCase{"accepted", 8, "Enemy", kUnit, {"Player", "Enemy"}, {}, true},
        FilterCase{"layer bit clear", 9, "Enemy", kUnit, {"Enemy"}, {}, false},
        FilterCase{"empty mask", 8, "Enemy", 0, {"Enemy"}, {}, false},
        FilterCase{"top layer, negative mask", 31, "Enemy", INT32_MIN, {"Enemy"}, {}, true},
        FilterCase{"tag not targeted", 8, "Crate", kUnit, {"Enemy"}, {}, false},
        FilterCase{"no target tags", 8, "Enemy", kUnit, {}, {}, false},
        FilterCase{"tags are case-sensitive", 8, "enemy", kUnit, {"Enemy"}, {}, false},
        FilterCase{"excepted wins over targeted", 8, "Enemy", kUnit, {"Enemy"}, {"Enemy"}, false},
        FilterCase{"other excepted tag", 8, "Enemy", kUnit, {"Enemy"}, {"Boss"}, true}),
    [](const auto& tested) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so other
        // characters are replaced: "layer bit clear" becomes layer_bit_clear. The results must
        // stay unique within the suite.
        std::string name = tested.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

class SimpleZoneTest : public ZoneTest {
protected:
    SimpleZoneObserver& MakeZone() {
        return Zone<SimpleZoneObserver>([](SimpleZoneObserver& z) {
            z.targetLayer = -1;
            z.targetTags = {"Player"};
        });
    }
};

TEST_F(SimpleZoneTest, TellsListenersThenCallbacksOfEntriesAndExits) {
    SimpleZoneObserver& zone = MakeZone();
    zone.onTriggerEnter.Add(recorder, &Recorder::Callback);
    Vorn::IZoneObserver& observer = zone;
    recorder.Watch(observer);
    // Added twice, runs twice; a removal takes one away.
    observer.AddListenerOnTriggerEnter({&recorder, &Recorder::Entered});
    // Watch already added Left once; adding and removing it again leaves one, which is why a
    // single exit is logged later.
    observer.AddListenerOnTriggerExit({&recorder, &Recorder::Left});
    observer.RemoveListenerOnTriggerExit({&recorder, &Recorder::Left});

    // The ball touches the zone once its centre reaches 1 + 0.25 = 1.25: from x = 5 at 5 units a
    // second that takes 0.75 s, about 38 frames.
    SceneObject& player = Body("Player", "Player", 0, {5, 0, 0});
    player.GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0});
    engine.RunUntil([&] { return !recorder.log.empty(); }, 100);
    // The callback was added first yet logs last: direct listeners run before onTriggerEnter.
    EXPECT_EQ(recorder.log, (Strings{"enter Player", "enter Player", "callback"}));
    EXPECT_EQ(Names(zone.GetObjectsInZone()), (Strings{"Player"}));

    engine.RunFor(2);  // through and out on the other side
    EXPECT_EQ(recorder.log, (Strings{"enter Player", "enter Player", "callback", "exit Player"}));
    EXPECT_TRUE(zone.GetObjectsInZone().empty());

    // Entered is registered twice, so it takes two removals; afterwards only the onTriggerEnter
    // callback is left to log.
    observer.RemoveListenerOnTriggerEnter({&recorder, &Recorder::Entered});
    observer.RemoveListenerOnTriggerEnter({&recorder, &Recorder::Entered});
    observer.RemoveListenerOnTriggerExit({&recorder, &Recorder::Left});
    recorder.log.clear();
    MoveTo(player, {0, 0, 0});
    EXPECT_EQ(recorder.log, (Strings{"callback"}));
}

// The zone spans x from -1 to 1. With the body at 0 the box covers -1.25 to -0.75 and the ball
// -0.25 to 0.25, so both touch it. At 1.8 the ball begins at 1.55, outside, while the box covers
// 0.55 to 1.05. Each collider adds its own list entry and takes one away.
TEST_F(SimpleZoneTest, AnObjectWithTwoCollidersIsListedTwiceAndNeedsTwoExits) {
    SimpleZoneObserver& zone = MakeZone();
    recorder.Watch(zone);
    SceneObject& player = Body("Player", "Player", 0, {0, 0, 0});
    // A second collider one unit behind the ball.
    player.AddComponentWith<BoxCollider>([](BoxCollider& b) {
        b.size = {0.5f, 0.5f, 0.5f};
        b.center = {-1, 0, 0};
    });
    engine.RunFrames(2);
    EXPECT_EQ(Names(zone.GetObjectsInZone()), (Strings{"Player", "Player"}));
    EXPECT_EQ(recorder.log, (Strings{"enter Player", "enter Player"}));

    MoveTo(player, {1.8f, 0, 0});  // the ball is out, the box still in
    EXPECT_EQ(Names(zone.GetObjectsInZone()), (Strings{"Player"}));
    MoveTo(player, {5, 0, 0});
    EXPECT_TRUE(zone.GetObjectsInZone().empty());
    EXPECT_EQ(recorder.log,
              (Strings{"enter Player", "enter Player", "exit Player", "exit Player"}));
}

TEST_F(SimpleZoneTest, ReadingPurgesObjectsDestroyedOrDeactivatedInside) {
    SimpleZoneObserver& zone = MakeZone();
    recorder.Watch(zone);
    SceneObject* bodies[4];
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        bodies[i] = &Body(names[i], "Player", 0, {0.1f * i, 0, 0});
    engine.RunFrames(2);
    ASSERT_EQ(Names(zone.GetObjectsInZone()), (Strings{"A", "B", "C", "D"}));

    // Neither deactivation nor destruction reports an exit, so the log keeps its four entries; the
    // list is cleaned when GetObjectsInZone is called.
    bodies[1]->SetActive(false);
    bodies[2]->SetActive(false);
    engine.DestroyImmediate(*bodies[3]);
    engine.RunFrames(3);
    ZoneObjects& inside = zone.GetObjectsInZone();
    EXPECT_EQ(Names(inside), (Strings{"A"}));
    EXPECT_EQ(&inside, &zone.GetObjectsInZone()) << "the observer's own list";
    EXPECT_EQ(recorder.log.size(), 4u) << "no exits";

    // Back on inside the zone: a new entry.
    bodies[1]->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(Names(zone.GetObjectsInZone()), (Strings{"A", "B"}));
}

TEST_F(SimpleZoneTest, ListenersWhoseOwnerIsDestroyedAreDropped) {
    SimpleZoneObserver& zone = MakeZone();
    Recorder& gone = engine.CreateObject("Gone").AddComponent<Recorder>();
    gone.Watch(zone);
    recorder.Watch(zone);
    engine.Destroy(gone.GetObject());
    // Without this frame Gone would still be alive when the player enters, and the test wouldn't
    // reach the dead listener.
    engine.RunFrame();  // freed at the end of this frame
    SceneObject& player = Body("Player", "Player", 0, {0, 0, 0});
    engine.RunFrames(2);
    MoveTo(player, {5, 0, 0});
    EXPECT_EQ(recorder.log, (Strings{"enter Player", "exit Player"}));
}

TEST_F(SimpleZoneTest, ACopyKeepsTheSettingsButNotTheListeners) {
    SceneObject& original = engine.CreateTemplate("Zone");
    original.AddComponentWith<BoxCollider>([](BoxCollider& b) {
        b.size = {2, 2, 2};
        b.isTrigger = true;
    });
    auto& templateZone = original.AddComponentWith<SimpleZoneObserver>([&](SimpleZoneObserver& z) {
        z.targetLayer = -1;
        z.targetTags = {"Player"};
        // Added to onTriggerEnter, so it is copied with the settings, unlike the listeners Watch
        // adds below. The single "callback" in the log also shows that the template itself takes
        // no part in the scene, or it would log the entry too.
        z.onTriggerEnter.Add(recorder, &Recorder::Callback);
    });
    recorder.Watch(templateZone);
    auto* copy = engine.Instantiate(original).GetComponent<SimpleZoneObserver>();
    Body("Player", "Player", 0, {0, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(Names(copy->GetObjectsInZone()), (Strings{"Player"}));
    EXPECT_EQ(recorder.log, (Strings{"callback"}));
}

}  // namespace
}  // namespace ZoneTesting
