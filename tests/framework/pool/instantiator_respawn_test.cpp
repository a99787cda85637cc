#include "framework/pool/instantiator_respawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/interfaces/i_zone_observer.h"
#include "framework/pool/facade_fixture.h"

namespace PoolTesting {
namespace {

// A zone whose entries the test makes by hand.
struct HandZone : Component, Vorn::IZoneObserver {
    std::vector<Action> enter, exit;
    std::vector<Handle<SceneObject>> inside;

    HandZone() = default;
    // Copies just the Component base. Listeners and contents start empty, so a copied zone never
    // calls the listeners of the original.
    HandZone(const HandZone& other) : Component(other) {}

    void Enter(SceneObject& target) {
        inside.emplace_back(target);
        // Iterates over a copy because a listener may add or remove listeners while it runs, which
        // would invalidate iterators into the live list.
        auto snapshot = enter;
        for (const Action& a : snapshot)
            a(target);
    }
    void AddListenerOnTriggerEnter(Action action) override { enter.push_back(action); }
    void RemoveListenerOnTriggerEnter(Action action) override { Remove(enter, action); }
    void AddListenerOnTriggerExit(Action action) override { exit.push_back(action); }
    void RemoveListenerOnTriggerExit(Action action) override { Remove(exit, action); }
    std::vector<Handle<SceneObject>>& GetObjectsInZone() override { return inside; }

private:
    static void Remove(std::vector<Action>& list, const Action& action) {
        // Searches from the back, so the latest of several equal registrations goes first. In {a,
        // b, a} the match is the last a, and next(it).base() turns the reverse iterator into a
        // forward one to that same element.
        auto it = std::find(list.rbegin(), list.rend(), action);
        if (it != list.rend()) list.erase(std::next(it).base());
    }
};

struct Counts : Component {
    int inZone = 0, startWait = 0, instantiated = 0;
    void InZone() { ++inZone; }
    void StartWait() { ++startWait; }
    void Instantiated() { ++instantiated; }
};

// These members are initialized before SetUp runs, using the engine that the base fixture has
// already constructed.
class RespawnTest : public FacadeTest {
protected:
    SceneObject& coin = MakeTemplate("Coin");
    SceneObject& spot = engine.CreateObject("Spot");
    SceneObject& player = engine.CreateObject("Player");
    Counts& counts = engine.CreateObject("Counts").AddComponent<Counts>();

    // Add the zone to the spot before calling this: the respawner looks for its observer while it
    // is being added and logs an error if there is none.
    Vorn::InstantiatorRespawn& MakeRespawner(float minTime, float maxTime) {
        spot.GetTransform().SetPosition({5, 0, 0});
        return spot.AddComponentWith<Vorn::InstantiatorRespawn>([&](auto& r) {
            r.template_ = coin;
            r.minRespawnTime = minTime;
            r.maxRespawnTime = maxTime;
            r.onTargetInZone.Add(counts, &Counts::InZone);
            r.onStartWaitToSpawn.Add(counts, &Counts::StartWait);
            r.onInstantiate.Add(counts, &Counts::Instantiated);
        });
    }
};

TEST_F(RespawnTest, SpawnsAChildAtItsSpotWhenItFirstRuns) {
    HandZone& zone = spot.AddComponent<HandZone>();
    MakeRespawner(20, 30);
    EXPECT_EQ(zone.enter.size(), 1u);
    // Listening starts when the component is added, but the first copy waits for the first frame.
    EXPECT_EQ(counts.instantiated, 0);
    engine.RunFrame();
    ASSERT_EQ(spot.GetTransform().ChildCount(), 1);
    SceneObject& copy = spot.GetTransform().GetChild(0)->GetObject();
    EXPECT_EQ(copy.Name(), "Coin(Clone)");
    EXPECT_EQ(copy.GetTransform().Position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(counts.instantiated, 1);
}

TEST_F(RespawnTest, EntriesWhileWaitingScheduleOneRespawnWithinTheBounds) {
    HandZone& zone = spot.AddComponent<HandZone>();
    auto& respawner = MakeRespawner(1, 3);
    engine.RunFrame();
    // Entries come at 0, 0.1 and 0.2 s. Each one is reported, but only the first starts a wait.
    for (int i = 0; i < 3; ++i) {
        zone.Enter(player);
        engine.RunFor(0.1);
    }
    EXPECT_EQ(counts.inZone, 3);
    EXPECT_EQ(counts.startWait, 1);
    EXPECT_TRUE(respawner.IsWaitingForRespawn());

    engine.RunFor(0.65);  // 0.95 s after the first entry
    EXPECT_EQ(counts.instantiated, 1);
    // Brings the time since the first entry to 3.05 s, just past the longest wait of 3 s, so the
    // respawn is due whatever delay was drawn from the range.
    engine.RunFor(2.1);
    EXPECT_EQ(counts.instantiated, 2);
    EXPECT_FALSE(respawner.IsWaitingForRespawn());
    EXPECT_EQ(spot.GetTransform().ChildCount(), 2) << "the old copy is left alone";

    zone.Enter(player);
    EXPECT_EQ(counts.startWait, 2) << "a new wait after the respawn";
}

TEST_F(RespawnTest, NeedsAnObserverAndLeavesItWhenDestroyed) {
    LogCapture log;
    MakeRespawner(1, 2);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "InstantiatorRespawn on 'Spot' needs an IZoneObserver on "
                        "its object"),
              1);

    SceneObject& other = engine.CreateObject("Other");
    HandZone& zone = other.AddComponent<HandZone>();
    auto& respawner =
        other.AddComponentWith<Vorn::InstantiatorRespawn>([&](auto& r) { r.template_ = coin; });
    ASSERT_EQ(zone.enter.size(), 1u);
    // Destroying the respawner must remove its listener, or the entry below would call into a
    // destroyed component.
    engine.DestroyImmediate(respawner);
    EXPECT_TRUE(zone.enter.empty());
    zone.Enter(player);
}

}  // namespace
}  // namespace PoolTesting
