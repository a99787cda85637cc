// The respawner of the pool on a real zone: a physics trigger seen by a SimpleZoneObserver.
#include <gtest/gtest.h>

#include "framework/components/simple_zone_observer.h"
#include "framework/pool/facade_fixture.h"
#include "framework/pool/instantiator_respawn.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace PoolTesting {
namespace {

// Counts the respawner's three events and keeps the time of the latest wait and the latest copy,
// from which the test works out how long the wait took. The -1 stands for "not yet".
struct Counts : Component {
    int inZone = 0, startWait = 0, instantiated = 0;
    double waitStartedAt = -1, instantiatedAt = -1;
    void InZone() { ++inZone; }
    void StartWait() {
        ++startWait;
        waitStartedAt = GetTime().TimeSinceStart();
    }
    void Instantiated() {
        ++instantiated;
        instantiatedAt = GetTime().TimeSinceStart();
    }
};

class RespawnOnZoneTest : public FacadeTest {
protected:
    SceneObject& Body(const std::string& name, const std::string& tag) {
        SceneObject& o = engine.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(away);
        // Without gravity a body stays where it was put, so it enters the zone only when Visit
        // moves it there.
        o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
        o.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = 0.25f; });
        return o;
    }
    // Two physics steps at each place (frames are 0.01 s, steps 0.02 s).
    void Visit(SceneObject& body) {
        body.GetTransform().SetPosition(spotAt);
        engine.RunFrames(4);
        // Leaving after each stay is what makes the next visit a new entry.
        body.GetTransform().SetPosition(away);
        engine.RunFrames(4);
    }

    const Vec3 spotAt{5, 0, 0}, away{20, 0, 0};
    SceneObject& coin = MakeTemplate("Coin");
    Counts& counts = engine.CreateObject("Counts").AddComponent<Counts>();
};

TEST_F(RespawnOnZoneTest, ABodyEnteringTheZoneStartsOneWaitAndARespawn) {
    SceneObject& spot = engine.CreateObject("Spot");
    spot.GetTransform().SetPosition(spotAt);
    spot.AddComponentWith<BoxCollider>([](BoxCollider& b) {
        // The box reaches from x = 4 to 6 around the spot, well clear of bodies parked at x = 20.
        b.size = {2, 2, 2};
        b.isTrigger = true;
    });
    auto& zone = spot.AddComponentWith<Vorn::SimpleZoneObserver>([](auto& z) {
        // -1 has all 32 bits set, so every layer passes and the tag alone decides.
        z.targetLayer = -1;
        z.targetTags = {"Player"};
    });
    auto& respawner = spot.AddComponentWith<Vorn::InstantiatorRespawn>([&](auto& r) {
        r.template_ = coin;
        r.minRespawnTime = 1;
        r.maxRespawnTime = 3;
        r.onTargetInZone.Add(counts, &Counts::InZone);
        r.onStartWaitToSpawn.Add(counts, &Counts::StartWait);
        r.onInstantiate.Add(counts, &Counts::Instantiated);
    });
    // The first copy appears without any visit and without a wait, as a child of the spot.
    engine.RunFrame();
    ASSERT_EQ(counts.instantiated, 1);
    ASSERT_EQ(spot.GetTransform().ChildCount(), 1);

    // Refused by the zone: the respawner hears nothing.
    Visit(Body("Crate", "Untagged"));
    EXPECT_EQ(counts.inZone, 0);

    SceneObject& player = Body("Player", "Player");
    // Three visits take 24 frames, 0.24 s, far below the shortest wait of 1 s. All of them
    // therefore fall into the same wait: each is counted as an entry, but only the first starts
    // the clock.
    for (int i = 0; i < 3; ++i)
        Visit(player);
    EXPECT_EQ(counts.inZone, 3);
    EXPECT_EQ(counts.startWait, 1);
    EXPECT_TRUE(respawner.IsWaitingForRespawn());
    EXPECT_TRUE(zone.GetObjectsInZone().empty()) << "the player left each time";

    ASSERT_TRUE(engine.RunUntil([&] { return counts.instantiated == 2; }, 400));
    const double waited = counts.instantiatedAt - counts.waitStartedAt;
    EXPECT_GE(waited, 1 - 1e-6);
    // A copy comes in the first frame at or after its due time, so up to one frame of 0.01 s is
    // allowed on top, plus a little for rounding.
    EXPECT_LE(waited, 3 + 0.011);
    EXPECT_FALSE(respawner.IsWaitingForRespawn());
    EXPECT_EQ(spot.GetTransform().ChildCount(), 2) << "the old copy is left alone";
    EXPECT_EQ(Live("Coin(Clone)").size(), 2u);

    // The visits made during the wait were not saved up; it takes a new entry to start the second
    // wait.
    Visit(player);
    EXPECT_EQ(counts.startWait, 2) << "a new wait after the respawn";
}

}  // namespace
}  // namespace PoolTesting
