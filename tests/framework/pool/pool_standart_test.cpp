/*
 * Checks PoolStandart directly, without the facade. Objects pass from Spawn to Despawn and wait in
 * a queue per key, where the key is the copy's name without its "(Clone)" endings, until a later
 * Spawn reuses the oldest. Tables of cases cover delayed despawning, destruction and the pre-spawn
 * modes. The other tests cover clamping and cleaning, double despawns, objects destroyed from
 * outside, and calls made before the pool has started or without an instantiator.
 */
#include <gtest/gtest.h>

#include "framework/pool/pool_fixture.h"
#include "platform/core/log.h"

namespace PoolTesting {
namespace {

using Vorn::PoolStandart;

TEST_F(PoolTest, QueuedObjectsLiveUnderPoolQueueAndTheirKeysHolder) {
    SceneObject& go = SpawnCrate();
    EXPECT_EQ(go.Name(), "Crate(Clone)");
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_EQ(go.GetTransform().Parent(), nullptr);

    // A position away from the origin shows that moving under the holder keeps the world
    // placement.
    go.GetTransform().SetPosition({4, 5, 6});
    pool.Despawn(go, 0, SpawnType::local, DespawnType::pool);

    SceneObject* queueParent = pool.GetQueueParent();
    ASSERT_NE(queueParent, nullptr);
    EXPECT_EQ(queueParent->Name(), "Pool_Queue");
    EXPECT_EQ(queueParent->GetTransform().Parent(), &poolObject.GetTransform());
    // The object is called "Crate(Clone)" but its holder is "Crate", the key without the suffix.
    Transform* holder = queueParent->GetTransform().Find("Crate");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(go.GetTransform().Parent(), holder);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(go.GetTransform().Position(), (Vec3{4, 5, 6}));
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 1);

    ASSERT_NE(pool.GetSpawnedObjectsParent(), nullptr);
    EXPECT_EQ(pool.GetSpawnedObjectsParent()->Name(), "Pool_Spawned");
    // The parent for spawned objects stands at the root, not under the pool, and a spawn without a
    // parent is not placed under it either.
    EXPECT_EQ(pool.GetSpawnedObjectsParent()->GetTransform().Parent(), nullptr);
}

TEST_F(PoolTest, SpawnReusesTheOldestQueuedObjectAndPlacesIt) {
    auto queued = Queue(2);
    const int made = static_cast<int>(creations.size());
    SceneObject& parent = engine.CreateObject("Shelf");
    // The shelf is off the origin so that world and local positions differ. If {1, 2, 3} were
    // taken as local, the object would end up at {11, 2, 3}.
    parent.GetTransform().SetPosition({10, 0, 0});
    const Quat turn = Quat::Euler(0, 90, 0);

    SceneObject* first = pool.Spawn(crate, SpawnType::local, {1, 2, 3}, turn, true, &parent);
    EXPECT_EQ(first, queued[0].Get());
    EXPECT_EQ(first->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_LT(Vec3::Distance(first->GetTransform().Position(), {1, 2, 3}), 1e-5f);
    EXPECT_GT(std::abs(Quat::Dot(first->GetTransform().Rotation(), turn)), 0.9999f);
    EXPECT_TRUE(first->ActiveSelf());
    // Enabled once when Queue made the copy and once more when it was taken out.
    EXPECT_EQ(ProbeOf(*first).enables, 2);

    SceneObject* second = pool.Spawn(crate, SpawnType::local, {}, {}, false, nullptr);
    EXPECT_EQ(second, queued[1].Get());
    EXPECT_EQ(second->GetTransform().Parent(), nullptr);
    // Reuse honours isActive = false: the object leaves its holder but stays switched off.
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(static_cast<int>(creations.size()), made) << "reuse makes no copy";

    SceneObject* third = pool.Spawn(crate, SpawnType::local, {}, {}, true, nullptr);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(static_cast<int>(creations.size()), made + 2) << "root and child of a new copy";
}

TEST_F(PoolTest, AnEmptyQueueCallsTheInstantiatorOfTheRequestedSpawnType) {
    // Queueing one object and taking it out leaves a known key with nothing in it, which is a
    // different case from a key the pool has never seen.
    Queue(1);
    pool.Spawn(crate, SpawnType::local, {}, {}, true, nullptr);  // queue now exists, empty
    ASSERT_EQ(pool.GetQueueFullness("Crate"), 0);

    SceneObject* networked = pool.Spawn(crate, SpawnType::network, {}, {}, true, nullptr);
    EXPECT_EQ(network.created, 1);

    // Reuse ignores the spawn type: a queued object serves a request of either kind.
    pool.Despawn(*networked, 0, SpawnType::local, DespawnType::pool);
    EXPECT_EQ(pool.Spawn(crate, SpawnType::network, {}, {}, true, nullptr), networked);
    EXPECT_EQ(network.created, 1);

    // The instantiator for destroying is chosen by the spawn type passed to Despawn, so the
    // counting one is called here.
    pool.Despawn(*networked, 0, SpawnType::network, DespawnType::destroy);
    EXPECT_EQ(network.destructed, 1);
}

// All the "(Clone)" endings are dropped when the key is formed, so "Crate(Clone)(Clone)" is queued
// under "Crate" too. If only one were dropped, copies of copies would pile up in a queue that
// spawning the crate never looks at.
TEST_F(PoolTest, ACopyOfACopySharesItsTemplatesQueue) {
    SceneObject& copy = SpawnCrate();
    SceneObject& copyOfCopy = *pool.Spawn(copy, SpawnType::local, {}, {}, true, nullptr);
    EXPECT_EQ(copyOfCopy.Name(), "Crate(Clone)(Clone)");
    pool.Despawn(copy, 0, SpawnType::local, DespawnType::pool);
    pool.Despawn(copyOfCopy, 0, SpawnType::local, DespawnType::pool);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 2);
    EXPECT_EQ(pool.GetQueueFullness("Crate(Clone)"), 0);
    EXPECT_TRUE(IsQueuedUnder(copyOfCopy, "Crate"));
    // The queue is first in, first out, and the copy was despawned before the copy of the copy.
    EXPECT_EQ(pool.Spawn(crate, SpawnType::local, {}, {}, true, nullptr), &copy);
}

// Despawn with `pool`: at once for a time of 0 or less, else after scaled seconds.
struct DespawnCase {
    float time;
    float timeScale;
    // Also decides what is checked during the wait: an object not queued at once must still be
    // active and at the root.
    bool queuedInTheCall;
    bool queuedAfter2s;  // checked 2 s (unscaled) after the call, having been out at 1.98 s
};

void PrintTo(const DespawnCase& c, std::ostream* os) {
    *os << "time " << c.time << " at scale " << c.timeScale;
}

class PoolDespawnTest : public PoolTest, public ::testing::WithParamInterface<DespawnCase> {};

// The object has to be out until the exact frame at which its time is up, which the checks on
// either side of a single frame pin down.
TEST_P(PoolDespawnTest, QueuesAtTheGivenScaledTime) {
    const DespawnCase c = GetParam();
    engine.GetTime().SetTimeScale(c.timeScale);
    SceneObject& go = SpawnCrate();
    pool.Despawn(go, c.time, SpawnType::local, DespawnType::pool);
    EXPECT_EQ(IsQueuedUnder(go, "Crate"), c.queuedInTheCall);
    if (!c.queuedInTheCall) {
        EXPECT_TRUE(go.ActiveSelf()) << "waits active and in place";
        EXPECT_EQ(go.GetTransform().Parent(), nullptr);
    }
    // Frames are 0.02 s long, so this runs 99 of them, and the RunFrame below is the hundredth,
    // reaching 2 s.
    engine.RunFor(1.98);
    EXPECT_EQ(IsQueuedUnder(go, "Crate"), c.queuedInTheCall);
    engine.RunFrame();
    EXPECT_EQ(IsQueuedUnder(go, "Crate"), c.queuedAfter2s);
    // Nothing may change later on: a queued object is not queued again, and a wait at time scale 0
    // still has not ended.
    engine.RunFor(5);
    EXPECT_EQ(IsQueuedUnder(go, "Crate"), c.queuedAfter2s);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), c.queuedAfter2s ? 1 : 0);
}

// The two rows with scale 0 differ on purpose. A time of 0 queues at once even when time stands
// still, while a time of 2 never runs out.
INSTANTIATE_TEST_SUITE_P(Times, PoolDespawnTest,
                         ::testing::Values(DespawnCase{0, 1, true, true},
                                           DespawnCase{-1, 1, true, true},
                                           DespawnCase{2, 1, false, true},
                                           DespawnCase{0, 0, true, true},
                                           DespawnCase{2, 0, false, false}));

// Despawn with `destroy`: below 0 within the call, 0 at the end of the frame, else later.
struct DestroyCase {
    float time;
    bool deadInTheCall;
    bool deadAfterTheFrame;
    bool deadAfter2s;
};

void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << "time " << c.time;
}

class PoolDestroyTest : public PoolTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(PoolDestroyTest, DestroysThroughTheInstantiator) {
    const DestroyCase c = GetParam();
    // A handle is needed because the object may be gone right after the call, when a plain
    // reference could no longer be used.
    Handle<SceneObject> go(SpawnCrate());
    pool.Despawn(*go, c.time, SpawnType::local, DespawnType::destroy);
    EXPECT_EQ(!go.IsAlive(), c.deadInTheCall);
    engine.RunFrame();
    EXPECT_EQ(!go.IsAlive(), c.deadAfterTheFrame);
    // Together with the frame before, 2.02 s have passed, enough for the delay of 2 s.
    engine.RunFor(2);
    EXPECT_EQ(!go.IsAlive(), c.deadAfter2s);
    // Destroyed objects must not pass through the queue on their way out.
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 0);
}

INSTANTIATE_TEST_SUITE_P(Times, PoolDestroyTest,
                         ::testing::Values(DestroyCase{-1, true, true, true},
                                           DestroyCase{0, false, true, true},
                                           DestroyCase{2, false, false, true}));

struct PreSpawnCase {
    PreSpawnAmountMode mode;
    // Its meaning depends on the mode: the total to reach, the total to reach and not exceed, or
    // the number to add.
    int count;
    int queuedBefore;
    int copiesMade;
    int queuedAfter;
    // How many go from the front of the queue, so the objects with the lowest indices are the ones
    // expected to die.
    int oldestDestroyed;
};

void PrintTo(const PreSpawnCase& c, std::ostream* os) {
    *os << "mode " << static_cast<int>(c.mode) << " count " << c.count << " with " << c.queuedBefore
        << " queued";
}

class PoolPreSpawnCountTest : public PoolTest,
                              public ::testing::WithParamInterface<PreSpawnCase> {};

TEST_P(PoolPreSpawnCountTest, MakesWhatTheModeAsks) {
    const PreSpawnCase c = GetParam();
    auto queued = Queue(c.queuedBefore);
    const size_t before = creations.size();
    pool.RequestPreSpawn(crate, c.count, SpawnType::local, c.mode, 0);
    // Each crate has a Probe on its root and one on its child, so a copy adds two entries: four
    // new entries mean two copies.
    EXPECT_EQ(static_cast<int>(creations.size() - before) / 2, c.copiesMade);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), c.queuedAfter);
    // Objects removed from the queue leave the count at once but are destroyed only at the end of
    // the frame, so their handles are checked after it.
    engine.RunFrame();
    for (int i = 0; i < c.queuedBefore; ++i)
        EXPECT_EQ(!queued[i].IsAlive(), i < c.oldestDestroyed) << "queued object " << i;
}

// With a count of 5 and 3 queued, totalAmount makes 2, but with 7 queued it removes none.
// clampMaxCount also trims: 3 with 5 queued destroys the oldest 2. A negative count with addAmount
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, PoolPreSpawnCountTest,
    ::testing::Values(PreSpawnCase{PreSpawnAmountMode::totalAmount, 5, 3, 2, 5, 0},
                      PreSpawnCase{PreSpawnAmountMode::totalAmount, 5, 5, 0, 5, 0},
                      PreSpawnCase{PreSpawnAmountMode::totalAmount, 5, 7, 0, 7, 0},
                      PreSpawnCase{PreSpawnAmountMode::clampMaxCount, 3, 5, 0, 3, 2},
                      PreSpawnCase{PreSpawnAmountMode::clampMaxCount, 3, 3, 0, 3, 0},
                      PreSpawnCase{PreSpawnAmountMode::clampMaxCount, 3, 1, 2, 3, 0},
                      PreSpawnCase{PreSpawnAmountMode::addAmount, 4, 0, 4, 4, 0},
                      PreSpawnCase{PreSpawnAmountMode::addAmount, 4, 3, 4, 7, 0},
                      PreSpawnCase{PreSpawnAmountMode::addAmount, -2, 3, 0, 3, 0}));

TEST_F(PoolTest, APreSpawnedCopyRunsItsCreationOnceAndIsQueuedInactive) {
    pool.RequestPreSpawn(crate, 1, SpawnType::local, PreSpawnAmountMode::addAmount, 0);
    ASSERT_EQ(pool.GetQueueFullness("Crate"), 1);
    // Gives a wrongly active copy the chance to run Start, which the last check would then notice.
    engine.RunFrames(3);
    SceneObject& copy = *pool.Spawn(crate, SpawnType::local, {}, {}, true, nullptr);
    Probe& probe = ProbeOf(copy);
    EXPECT_EQ(probe.awakes, 1);
    // A pre-spawned copy is created active and then switched off, so its first enable and its
    // disable both happen before anyone spawns it. Components of pooled objects must cope with
    // that extra pair.
    EXPECT_EQ(probe.enables, 2);
    EXPECT_EQ(probe.disables, 1);
    EXPECT_EQ(probe.starts, 0) << "never ran a frame while queued";
}

class PoolPreSpawnTimingTest : public PoolTest, public ::testing::WithParamInterface<float> {};

// The first copy comes without a wait and the others follow at 0.1 and 0.2 s. The times are
// measured on the unscaled clock, so both parameter values must give the same result.
TEST_P(PoolPreSpawnTimingTest, MakesACopyThenWaitsUnscaledTimeAfterEach) {
    engine.GetTime().SetTimeScale(GetParam());
    const double start = engine.GetTime().UnscaledTimeSinceStart();
    pool.RequestPreSpawn(crate, 3, SpawnType::local, PreSpawnAmountMode::addAmount, 0.1f);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 1) << "the first copy is made within the call";
    engine.RunFor(1);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 3);
    ASSERT_EQ(creations.size(), 6u);  // root and child of each copy
    // Index 2 * i is the first of the two entries that copy i adds.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(creations[2 * i] - start, 0.1 * i, 1e-6) << "copy " << i;
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PoolPreSpawnTimingTest, ::testing::Values(1.0f, 0.0f));

// Counting uses the template's name as it is, while queueing strips the suffix. Nothing is found
// under "Crate(Clone)", so all 5 copies are made and join the 3 under "Crate", giving 8. Counting
// under "Crate" would have made only 2.
TEST_F(PoolTest, PreSpawnCountsUnderTheTemplatesOwnName) {
    Queue(3);
    SceneObject& cloneNamed = MakeTemplate("Crate(Clone)");
    pool.RequestPreSpawn(cloneNamed, 5, SpawnType::local, PreSpawnAmountMode::totalAmount, 0);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 8);
}

TEST_F(PoolTest, ClampAndCleanReportUnknownKeysAndKeepEmptiedQueues) {
    auto queued = Queue(3);
    // False means the queue is unknown or shorter than the limit. A queue exactly at the limit
    // gives true although nothing is removed, so the result does not say whether objects were
    // destroyed.
    EXPECT_FALSE(pool.TryClampQueueSize("Crate", 4));
    EXPECT_TRUE(pool.TryClampQueueSize("Crate", 3));
    EXPECT_FALSE(pool.TryClampQueueSize("Barrel", 0));
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 3);

    EXPECT_FALSE(pool.TryCleanQueue("Barrel"));
    EXPECT_TRUE(pool.TryCleanQueue("Crate"));
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 0);
    EXPECT_TRUE(queued[0].IsAlive()) << "destroyed at the end of the frame";
    engine.RunFrame();
    for (auto& h : queued)
        EXPECT_FALSE(h.IsAlive());
    // An emptied queue keeps its entry and its holder object, so cleaning it again still succeeds.
    EXPECT_TRUE(pool.TryCleanQueue("Crate")) << "the key stays known";
    EXPECT_NE(pool.GetQueueParent()->GetTransform().Find("Crate"), nullptr);
}

// A queue destroys its objects with one instantiator, that of the despawn which created it. The
// second crate was made and despawned as local, yet it also goes through the network one, hence 2.
TEST_F(PoolTest, CleanQueueDestroysWithTheQueuesOwnInstantiator) {
    SceneObject& go = *pool.Spawn(crate, SpawnType::network, {}, {}, true, nullptr);
    pool.Despawn(go, 0, SpawnType::network, DespawnType::pool);
    Queue(1);
    pool.TryCleanQueue("Crate");
    EXPECT_EQ(network.destructed, 2);
}

TEST_F(PoolTest, CleanPoolAbandonsWaitingDespawnsAndStopsPreSpawns) {
    SceneObject& waiting = SpawnCrate();
    pool.Despawn(waiting, 2, SpawnType::local, DespawnType::pool);
    auto queued = Queue(2);
    // The first copy is made within this call, so the count taken next already includes it; four
    // more would follow at intervals of 0.1 s.
    pool.RequestPreSpawn(crate, 5, SpawnType::local, PreSpawnAmountMode::addAmount, 0.1f);
    const size_t made = creations.size();

    pool.CleanPool();
    // Long enough for both the 2 s despawn and the remaining copies to have happened if CleanPool
    // had not cancelled them.
    engine.RunFor(3);
    EXPECT_FALSE(queued[0].IsAlive());
    // An object waiting for its despawn is forgotten rather than destroyed, so whoever spawned it
    // has to deal with it from then on.
    EXPECT_TRUE(waiting.ActiveSelf()) << "left where it was, never queued";
    EXPECT_EQ(waiting.GetTransform().Parent(), nullptr);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 0);
    EXPECT_EQ(creations.size(), made) << "the pre-spawn stopped";
}

TEST_F(PoolTest, ASecondDespawnOfAQueuedObjectIsIgnored) {
    SceneObject& go = SpawnCrate();
    LogCapture log;
    pool.Despawn(go, 0, SpawnType::local, DespawnType::pool);
    pool.Despawn(go, 0, SpawnType::local, DespawnType::pool);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Pool: 'Crate(Clone)' is queued already; the second despawn is ignored"),
              1);
    // The first spawn takes the object and the second must make a new one. A double entry in the
    // queue would return the same object both times.
    EXPECT_EQ(&SpawnCrate(), &go);
    EXPECT_NE(&SpawnCrate(), &go);
}

// The pool can't rely on the parent to know what is queued, because other code may move the
// object. The repeat must be noticed even when it no longer sits under its holder.
TEST_F(PoolTest, AQueuedObjectMovedOutOfItsHolderIsStillQueuedOnce) {
    SceneObject& go = SpawnCrate();
    SceneObject& elsewhere = engine.CreateObject("Elsewhere");
    LogCapture log;
    pool.Despawn(go, 0, SpawnType::local, DespawnType::pool);
    go.GetTransform().SetParent(&elsewhere.GetTransform());  // other code moves it
    pool.Despawn(go, 0, SpawnType::local, DespawnType::pool);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Pool: 'Crate(Clone)' is queued already; the second despawn is ignored"),
              1);
    EXPECT_EQ(&SpawnCrate(), &go);
    EXPECT_NE(&SpawnCrate(), &go) << "never handed to two users";
}

TEST_F(PoolTest, ObjectsDestroyedBehindThePoolsBackAreSkipped) {
    auto queued = Queue(2);
    // Leaves a dead entry at the front of the queue, which Spawn has to pass over to reach the
    // second object.
    engine.DestroyImmediate(*queued[0]);
    EXPECT_EQ(&SpawnCrate(), queued[1].Get());

    SceneObject& go = SpawnCrate();
    Handle<SceneObject> waiting(go);
    pool.Despawn(go, 1, SpawnType::local, DespawnType::pool);
    engine.DestroyImmediate(go);
    // Runs past the moment the delayed despawn was due. The wait must end without touching or
    // counting the destroyed object.
    engine.RunFor(2);
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 0);
}

// No frame has run, so the pool has not started when Spawn is called, and the call must do the
// set-up itself. The frame that follows starts the pool, which must not set up a second time and
// add another Pool_Queue.
TEST(PoolStartUpTest, ACallBeforeThePoolStartedSetsItUp) {
    Engine engine;
    SceneObject& crate = engine.CreateTemplate("Crate");
    SceneObject& poolObject = engine.CreateObject("Pool");
    poolObject.AddComponent<Vorn::PoolInstantiatorStandart>();
    auto& pool = poolObject.AddComponentWith<PoolStandart>([&](PoolStandart& p) {
        p.standartInstantiatorGO = poolObject;
        p.networkInstantiatorGO = poolObject;
    });
    SceneObject* go = pool.Spawn(crate, SpawnType::local, {}, {}, true, nullptr);
    ASSERT_NE(go, nullptr);
    pool.Despawn(*go, 0, SpawnType::local, DespawnType::pool);
    engine.RunFrame();
    EXPECT_EQ(poolObject.GetTransform().ChildCount(), 1) << "one Pool_Queue";
    EXPECT_EQ(pool.GetQueueFullness("Crate"), 1);
}

// Neither instantiator object is assigned here. Spawn then returns null and logs an error naming
// the pool's object and the spawn type asked for.
TEST(PoolStartUpTest, AMissingInstantiatorIsReported) {
    Engine engine;
    SceneObject& crate = engine.CreateTemplate("Crate");
    auto& pool = engine.CreateObject("Pool").AddComponent<PoolStandart>();
    LogCapture log;
    EXPECT_EQ(pool.Spawn(crate, SpawnType::network, {}, {}, true, nullptr), nullptr);
    EXPECT_EQ(
        log.Count(LogLevel::Error, "Pool on 'Pool' has no IPoolInstantiator for network objects"),
        1);
}

}  // namespace
}  // namespace PoolTesting
