/*
 * Drives the components that spawn and despawn through the pool, and judges them by queue counts,
 * live copies and captured log lines. SpawnersTest adds a call counter to the facade fixture; the
 * fixtures derived from it add a check shared by two spawner types and a factory for random
 * spawners. Queues are looked up by the template's name, live copies by that name plus "(Clone)".
 * Tests move time on with RunFor and RunFrame, which separates what happens at once from what
 * waits.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/pool/destroyer.h"
#include "framework/pool/facade_fixture.h"
#include "framework/pool/instantiator.h"
#include "framework/pool/instantiator_base.h"
#include "framework/pool/instantiator_random.h"
#include "framework/pool/pool_setter.h"

namespace PoolTesting {
namespace {

using Vorn::PoolSystem::PoolSet;
using Vorn::PoolSystem::PoolSetter;
using Vorn::PoolSystem::PoolSetterData;

// Counts the calls of a callback list.
struct Counter : Component {
    int calls = 0;
    void Count() { ++calls; }
};

class SpawnersTest : public FacadeTest {
protected:
    // The initialiser needs the engine, which the base fixture has built by then. The counter has
    // an object of its own, so its calls can still be read after a spawner is gone.
    Counter& counter = engine.CreateObject("Counter").AddComponent<Counter>();
};

TEST_F(SpawnersTest, PoolSetterRequestsEveryRowAndCleansThePool) {
    SceneObject& crate = MakeTemplate("Crate");
    SceneObject& barrel = MakeTemplate("Barrel");
    auto data = std::make_shared<PoolSetterData>();
    data->poolSets.push_back(PoolSet{crate, 3, 0});
    // Rows count from 0, so this second one is "row 1" in the error. It must not stop the rows
    // after it: Barrel is still filled.
    data->poolSets.push_back(PoolSet{nullptr, 5});
    data->poolSets.push_back(
        PoolSet{barrel, 2, 0.1f, PreSpawnAmountMode::addAmount, SpawnType::network});
    auto& setter = engine.CreateObject("Preset").AddComponentWith<PoolSetter>(
        [&](PoolSetter& s) { s.poolData = data; });

    LogCapture log;
    setter.Activate();
    EXPECT_EQ(log.Count(LogLevel::Error, "PoolSetter on 'Preset': row 1 has no template"), 1);
    EXPECT_EQ(PC::GetQueueFullness("Crate"), 3);
    EXPECT_EQ(PC::GetQueueFullness("Barrel"), 1);
    // Barrel asks for 2 copies at 0.1 s intervals: the first is queued on activation, the second
    // after this wait. Crate has interval 0, so all 3 were there at once.
    engine.RunFor(0.1);
    EXPECT_EQ(PC::GetQueueFullness("Barrel"), 2);

    setter.CleanPool();
    EXPECT_EQ(PC::GetQueueFullness("Crate"), 0);
    EXPECT_EQ(PC::GetQueueFullness("Barrel"), 0);
}

// Instantiator and InstantiatorBase behave alike; each case runs with both.
struct InstantiatorCase {
    bool isShouldDestroyGo;
    DespawnType despawnType;
    int queuedAfter;
    bool copyAliveAfter;
};

// GoogleTest calls this to print the parameter, so a failing case reads as "keep" or "despawn" and
// the enum's number instead of raw bytes.
void PrintTo(const InstantiatorCase& c, std::ostream* os) {
    *os << (c.isShouldDestroyGo ? "despawn " : "keep ") << static_cast<int>(c.despawnType);
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SpawnersTest.
class InstantiatorTest : public SpawnersTest,
                         public ::testing::WithParamInterface<InstantiatorCase> {
protected:
    // A template, so both spawner types meet the same expectations; T must have the three fields
    // set below.
    template <class T>
    void Check() {
        const InstantiatorCase c = GetParam();
        SceneObject& crate = MakeTemplate("Crate");
        SceneObject& spot = engine.CreateObject("Spot");
        spot.GetTransform().SetPosition({3, 0, 4});
        spot.GetTransform().SetRotation(Quat::Euler(0, 45, 0));
        auto& spawner = spot.AddComponentWith<T>([&](T& s) {
            s.goTemplate = crate;
            s.isShouldDestroyGo = c.isShouldDestroyGo;
            s.despawnType = c.despawnType;
        });
        spawner.Instantiate();
        EXPECT_EQ(PC::GetQueueFullness("Crate"), c.queuedAfter);
        // Read before a frame runs: a copy that was pooled or destroyed must be missing from the
        // live list at once.
        auto live = Live("Crate(Clone)");
        ASSERT_EQ(live.size(), c.copyAliveAfter ? 1u : 0u);
        if (c.copyAliveAfter) {
            Transform& t = live[0]->GetTransform();
            // The copy takes over the spot's position and rotation without becoming its child.
            EXPECT_EQ(t.Parent(), nullptr);
            EXPECT_LT(Vec3::Distance(t.Position(), {3, 0, 4}), 1e-5f);
            EXPECT_NEAR(t.EulerAngles().y, 45, 1e-3);
        }
        // Check runs twice in one test, so the second run must find no leftovers. In the "keep"
        // case, a copy from the first run would make live.size() 2 instead of 1. The frame at the
        // end lets the destruction finish.
        PC::CleanPool();
        for (SceneObject* go : live)
            engine.Destroy(*go);
        engine.Destroy(spot);
        engine.RunFrame();
    }
};

TEST_P(InstantiatorTest, SpawnsAtItsPlaceAndDespawnsAtOnceIfAsked) {
    Check<Vorn::Instantiator>();
    Check<InstantiatorBase>();
}

INSTANTIATE_TEST_SUITE_P(Modes, InstantiatorTest,
                         ::testing::Values(InstantiatorCase{false, DespawnType::pool, 0, true},
                                           InstantiatorCase{true, DespawnType::pool, 1, false},
                                           InstantiatorCase{true, DespawnType::destroy, 0, false}));

class InstantiatorRandomTest : public SpawnersTest {
protected:
    SceneObject& a = MakeTemplate("A");
    SceneObject& b = MakeTemplate("B");

    // With asTemplate the object itself spawns nothing; copies made from it do. A plain object has
    // already spawned by the time this returns.
    SceneObject& MakeSpawner(bool asTemplate, DespawnType despawnType) {
        SceneObject& o =
            asTemplate ? engine.CreateTemplate("Spawner") : engine.CreateObject("Spawner");
        o.GetTransform().SetPosition({0, 2, 0});
        // The fields are set inside the callback because the component spawns on activation,
        // before AddComponentWith returns.
        o.AddComponentWith<Vorn::InstantiatorRandom>([&](Vorn::InstantiatorRandom& s) {
            s.objectTemplates = {a, b};
            s.instantiatorDespawnType = despawnType;
            s.onSpawnGO.Add(counter, &Counter::Count);
        });
        return o;
    }
    int Spawned() const {
        return static_cast<int>(Live("A(Clone)").size() + Live("B(Clone)").size());
    }
};

TEST_F(InstantiatorRandomTest, WithDefaultsSpawnsOneRandomTemplateOnActivationThenGoes) {
    // A handle, because the object is destroyed during the test and a reference could not be asked
    // whether it is still alive.
    Handle<SceneObject> spawner(MakeSpawner(false, DespawnType::destroy));
    EXPECT_EQ(Spawned(), 1);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(spawner.IsAlive()) << "destroyed at the end of the frame";
    engine.RunFrame();
    EXPECT_FALSE(spawner.IsAlive());

    // Both templates come up over a few spawners from the seeded source.
    for (int i = 0; i < 8; ++i)
        MakeSpawner(false, DespawnType::destroy);
    EXPECT_FALSE(Live("A(Clone)").empty());
    EXPECT_FALSE(Live("B(Clone)").empty());
}

TEST_F(InstantiatorRandomTest, APooledSpawnerWaitsInItsQueueAndSpawnsAgainWhenReused) {
    SceneObject& spawnerTemplate = MakeSpawner(true, DespawnType::pool);
    LogCapture log;
    SceneObject* spawner = PC::Spawn(spawnerTemplate);
    // A new copy is created active, despawns itself, and is then switched on by the
    // instantiator: it spawns twice, but is queued once.
    EXPECT_EQ(Spawned(), 2);
    EXPECT_EQ(PC::GetQueueFullness("Spawner"), 1);
    EXPECT_FALSE(spawner->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Pool: 'Spawner(Clone)' is queued already; the second despawn is ignored"),
              1);

    // The same object comes back from the queue. This time it is switched on once, so the count
    // goes from 2 to 3, and it then queues itself again.
    EXPECT_EQ(PC::Spawn(spawnerTemplate), spawner);
    EXPECT_EQ(Spawned(), 3);
    EXPECT_EQ(PC::GetQueueFullness("Spawner"), 1);
}

TEST_F(InstantiatorRandomTest, CanParentTheCopyAndReportsAnEmptyList) {
    SceneObject& o = engine.CreateObject("Spawner");
    // Switched off while the component is added, so the spawn waits for SetActive(true) below.
    o.SetActive(false);
    auto& spawner = o.AddComponentWith<Vorn::InstantiatorRandom>([&](auto& s) {
        s.objectTemplates = {a};
        s.isSetParentToGo = true;
        // Keeps the spawner after its first spawn, so SpawnGO can be called on it again with an
        // empty list.
        s.isDestroyInstantiatorAfterSpawn = false;
    });
    o.SetActive(true);
    auto live = Live("A(Clone)");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->GetTransform().Parent(), &o.GetTransform());

    spawner.objectTemplates.clear();
    LogCapture log;
    spawner.SpawnGO();
    EXPECT_EQ(log.Count(LogLevel::Error, "InstantiatorRandom on 'Spawner' has no templates"), 1);
    EXPECT_EQ(Live("A(Clone)").size(), 1u);
}

TEST_F(SpawnersTest, DestroyerDespawnsItsOwnObject) {
    SceneObject& crate = MakeTemplate("Crate");
    SceneObject& go = *PC::Spawn(crate);
    // The delay is in seconds. Destroy() returns with the object still active, and the object
    // reaches its queue once that second has run.
    auto& destroyer = go.AddComponentWith<Vorn::Destroyer>([](auto& d) { d.despawnTime = 1; });
    destroyer.Destroy();
    EXPECT_TRUE(go.ActiveSelf());
    engine.RunFor(1);
    EXPECT_EQ(PC::GetQueueFullness("Crate"), 1);
    EXPECT_FALSE(go.ActiveSelf());
}

}  // namespace
}  // namespace PoolTesting
