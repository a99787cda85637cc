/*
 * Recycles scene objects through queues keyed by object name without "(Clone)". Spawn takes the
 * oldest live entry and asks an instantiator for a new copy only when none is left; Despawn queues
 * an object, at once or after a wait in a routine, or has it destroyed. Pre-spawning joins the
 * two: create a copy, then despawn it into its queue. Spawn and Enqueue share keyBuffer, so its
 * content holds only until the next key is written.
 */
#include "framework/pool/pool_standart.h"

#include "framework/pool/queue_key.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

using Platform::Handle;
using Platform::Quat;
using Platform::Routine;
using Platform::SceneObject;
using Platform::Vec3;

namespace {
constexpr Quat kZeroRotation{0, 0, 0, 0};

Platform::Transform* TransformOf(SceneObject* object) {
    return object ? &object->GetTransform() : nullptr;
}
}  // namespace

// The queues, holders and isSetUp keep their defaults. A copied isSetUp would make SetUp return
// early and leave the copy without holders of its own.
PoolStandart::PoolStandart(const PoolStandart& other)
    : Component(other),
      IPool(),
      standartInstantiatorGO(other.standartInstantiatorGO),
      networkInstantiatorGO(other.networkInstantiatorGO),
      setNullParentMode(other.setNullParentMode) {}

void PoolStandart::Start() {
    SetUp();
}

void PoolStandart::SetUp() {
    if (isSetUp) return;
    // Set before the work, so a call that re-enters SetUp while the holders are being made returns
    // at once and makes no second pair.
    isSetUp = true;
    Platform::Engine& engine = GetEngine();
    poolQueueParent = Handle<SceneObject>(engine.CreateObject("Pool_Queue"));
    poolQueueParent->GetTransform().SetParent(&GetTransform(), true);
    spawnedObjectsParent = Handle<SceneObject>(engine.CreateObject("Pool_Spawned"));
    // The lookup is by interface, but the handles hold a Component, hence the cross-cast here and
    // the cast back in InstantiatorFor.
    auto find = [](const Handle<SceneObject>& carrier) -> Component* {
        if (!carrier) return nullptr;
        return dynamic_cast<Component*>(carrier->GetComponent<IPoolInstantiator>());
    };
    standartInstantiator = Handle<Component>(find(standartInstantiatorGO));
    networkInstantiator = Handle<Component>(find(networkInstantiatorGO));
}

IPoolInstantiator* PoolStandart::InstantiatorFor(SpawnType spawnType) {
    SetUp();
    const bool isLocal = spawnType == SpawnType::local;
    auto* instantiator = dynamic_cast<IPoolInstantiator*>(
        (isLocal ? standartInstantiator : networkInstantiator).Get());
    if (!instantiator)
        Platform::Log::Error("Pool on '" + Name() + "' has no IPoolInstantiator for " +
                             (isLocal ? "local" : "network") + " objects");
    return instantiator;
}

// The table's hash and equality are transparent, so the view is looked up without building a
// std::string.
PoolQueue* PoolStandart::FindQueue(std::string_view key) {
    auto it = goTable.find(key);
    return it == goTable.end() ? nullptr : &it->second;
}

const PoolQueue* PoolStandart::FindQueue(std::string_view key) const {
    auto it = goTable.find(key);
    return it == goTable.end() ? nullptr : &it->second;
}

SceneObject* PoolStandart::Spawn(const SceneObject& template_, SpawnType spawnType, Vec3 position,
                                 Quat rotation, bool isActive, SceneObject* parent) {
    SetUp();
    QueueKey(template_.Name(), keyBuffer);
    if (PoolQueue* queue = FindQueue(keyBuffer)) {
        while (queue->Count() > 0) {
            SceneObject* go = queue->Dequeue().Get();
            if (!go) continue;  // destroyed behind the pool's back
            Platform::Transform& placement = go->GetTransform();
            // Placed before SetActive, so hooks run by the activation find the object where the
            // caller asked for it. Position and rotation follow SetParent, so they have the last
            // word over whatever the reparenting does.
            placement.SetParent(TransformOf(parent), true);
            placement.SetPosition(position);
            placement.SetRotation(rotation);
            go->SetActive(isActive);
            return go;
        }
    }
    // Only here does spawnType matter: a queued entry is handed out whichever type was asked for.
    IPoolInstantiator* instantiator = InstantiatorFor(spawnType);
    return instantiator ? instantiator->Create(template_, position, rotation, isActive, parent)
                        : nullptr;
}

void PoolStandart::Despawn(SceneObject& go, float time, SpawnType spawnType,
                           DespawnType despawnType) {
    // Destruction passes the delay on to the instantiator and does not touch the queues.
    if (despawnType == DespawnType::destroy) {
        if (IPoolInstantiator* instantiator = InstantiatorFor(spawnType))
            instantiator->Destruct(go, time);
        return;
    }
    // Queued within the call when there is no wait: no routine is needed for that.
    if (time > 0)
        StartRoutine(EnqueueAfter(Handle<SceneObject>(go), time, spawnType));
    else
        Enqueue(go, spawnType);
}

Routine PoolStandart::EnqueueAfter(Handle<SceneObject> go, float time, SpawnType spawnType) {
    // Only a handle is carried across the wait, because the object may be destroyed meanwhile;
    // nothing is queued then. The key is built after the wait, from the name the object has at
    // that time.
    co_await Platform::WaitSeconds(time);
    if (SceneObject* alive = go.Get()) Enqueue(*alive, spawnType);
}

void PoolStandart::Enqueue(SceneObject& go, SpawnType spawnType) {
    SetUp();
    QueueKey(go.Name(), keyBuffer);
    PoolQueue* queue = FindQueue(keyBuffer);
    if (!queue) {
        std::string key = keyBuffer;
        // The first object queued under a key fixes the queue's spawn type, and with it the
        // instantiator that later destroys cleaned or clamped entries, whatever type they were
        // despawned with.
        auto [it, added] = goTable.emplace(key, PoolQueue(*this, key, spawnType));
        // An unordered_map does not move its elements when it grows, so this pointer survives
        // later insertions.
        queue = &it->second;
    }
    // Null if other code destroyed the holder; TransformOf then passes a null parent on.
    SceneObject* holder = queue->parent.Get();
    // Wherever it is now: other code may have moved a queued object out of its holder.
    if (queue->Contains(go)) {
        Platform::Log::Warning("Pool: '" + go.Name() +
                               "' is queued already; the second despawn is ignored");
        go.SetActive(false);
        return;
    }
    // Hooks run by the deactivation may use the pool; the queue's address stays valid.
    go.SetActive(false);
    queue->Enqueue(go);
    go.GetTransform().SetParent(TransformOf(holder), true);
}

bool PoolStandart::TryCleanQueue(std::string_view poolQueueName) {
    PoolQueue* queue = FindQueue(poolQueueName);
    if (!queue) return false;
    CleanQueue(*queue);
    return true;
}

void PoolStandart::CleanQueue(PoolQueue& queue) {
    // Each Dequeue lowers the count even for a dead entry, so the loop ends. The emptied queue
    // stays in the table with its holder, ready for reuse.
    while (queue.Count() > 0)
        if (SceneObject* go = queue.Dequeue().Get())
            Despawn(*go, 0, queue.spawnType, DespawnType::destroy);
}

void PoolStandart::CleanPool() {
    for (auto& [key, queue] : goTable)
        CleanQueue(queue);
    // Ends pending delayed despawns and pre-spawn series too, so they cannot refill the queues
    // just emptied. Objects that were waiting for a delayed despawn are not queued by it any more.
    StopAllRoutines();
}

void PoolStandart::RequestPreSpawn(const SceneObject& template_, int count, SpawnType spawnType,
                                   PreSpawnAmountMode amountMode,
                                   float delayedUnscaledSpawnInterval) {
    // Counted under the template's own name: a template named "X(Clone)" counts none.
    const int queued = GetQueueFullness(template_.Name());
    // With 3 queued and a count of 5, totalAmount and clampMaxCount both make 2 more. With 3
    // queued and a count of 2, totalAmount makes none, while clampMaxCount cuts the queue down to
    // 2. Any other mode makes the full count on top of what is queued.
    switch (amountMode) {
        case PreSpawnAmountMode::totalAmount:
            count -= queued;
            if (count < 1) return;
            break;
        case PreSpawnAmountMode::clampMaxCount:
            if (count - queued <= 0) {
                TryClampQueueSize(template_.Name(), count);
                return;
            }
            count -= queued;
            break;
        default:
            break;
    }
    if (delayedUnscaledSpawnInterval > 0) {
        // The number to make is settled by now; the routine does not look at the queue again while
        // it runs.
        StartRoutine(PreSpawnEvery(Handle<const SceneObject>(template_), count, spawnType,
                                   delayedUnscaledSpawnInterval));
        return;
    }
    for (int i = 0; i < count; ++i)
        PreSpawnOne(template_, spawnType);
}

Routine PoolStandart::PreSpawnEvery(Handle<const SceneObject> template_, int count,
                                    SpawnType spawnType, float interval) {
    for (int i = 0; i < count; ++i) {
        // Looked up again for each copy, since the template may be destroyed during a wait; the
        // rest of the series is then dropped.
        const SceneObject* original = template_.Get();
        if (!original) co_return;
        PreSpawnOne(*original, spawnType);
        co_await Platform::WaitSecondsRealtime(interval);
    }
}

void PoolStandart::PreSpawnOne(const SceneObject& template_, SpawnType spawnType) {
    IPoolInstantiator* instantiator = InstantiatorFor(spawnType);
    if (!instantiator) return;
    // Made active, so its creation and activation hooks run once before it is queued.
    SceneObject* copy = instantiator->Create(template_, Vec3{}, kZeroRotation, true, nullptr);
    if (copy) Despawn(*copy, 0, SpawnType::local, DespawnType::pool);
}

bool PoolStandart::TryClampQueueSize(std::string_view poolQueueName, int maxCount) {
    PoolQueue* queue = FindQueue(poolQueueName);
    if (!queue) return false;
    // A queue of exactly maxCount gets past this test and returns true with nothing removed.
    if (queue->Count() < maxCount) return false;
    // The second test matters for a negative maxCount: with -1, an empty queue would still count
    // as too long and the loop would never end.
    while (queue->Count() > maxCount && queue->Count() > 0) {
        SceneObject* go = queue->Dequeue().Get();
        if (!go) continue;
        if (IPoolInstantiator* instantiator = InstantiatorFor(queue->spawnType))
            instantiator->Destruct(*go, 0);
    }
    return true;
}

// Expects the exact key, without "(Clone)". Entries destroyed by other code still count, as they
// leave only when dequeued.
int PoolStandart::GetQueueFullness(std::string_view poolQueueName) const {
    const PoolQueue* queue = FindQueue(poolQueueName);
    return queue ? queue->Count() : 0;
}

SceneObject* PoolStandart::GetQueueParent() {
    SetUp();
    return poolQueueParent.Get();
}

}  // namespace Vorn
