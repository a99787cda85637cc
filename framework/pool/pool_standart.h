#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/pool/i_pool.h"
#include "framework/pool/i_pool_instantiator.h"
#include "framework/pool/pool_queue.h"
#include "platform/scene/component.h"

namespace Vorn {

/// The pool component. Keeps its queues under "<pool object>/Pool_Queue/<key>/" and leaves real
/// creation and destruction to the IPoolInstantiator found on `standartInstantiatorGO` (spawn
/// type `local`) or `networkInstantiatorGO` (any other). Delayed despawns and pre-spawns are
/// routines of this component: they stop when its object is deactivated or destroyed.
///
/// The pool trusts its callers: destroy pooled objects only through it (a `destroy` despawn,
/// cleaning, clamping). A second despawn of an object that is already queued (wherever other
/// code has moved it since) only deactivates it again (with a warning), and a queued object that
/// other code destroyed is skipped when its turn comes.
class PoolStandart : public Platform::Component, public IPool {
public:
    enum class SetNullParentMode : int32_t { setToQueueParent = 0, setToRoot = 1 };

    /// Carries the local instantiator (set with the scene content).
    Platform::Handle<Platform::SceneObject> standartInstantiatorGO;
    /// Carries the network instantiator; may be the same object.
    Platform::Handle<Platform::SceneObject> networkInstantiatorGO;
    /// Stored with the content; no operation reads it.
    SetNullParentMode setNullParentMode = SetNullParentMode::setToQueueParent;

    PoolStandart() = default;
    /// Copies the settings; the copy starts with no queues and sets itself up on its own start.
    PoolStandart(const PoolStandart& other);

    Platform::SceneObject* Spawn(const Platform::SceneObject& template_, SpawnType spawnType,
                                 Platform::Vec3 position, Platform::Quat rotation, bool isActive,
                                 Platform::SceneObject* parent) override;
    void Despawn(Platform::SceneObject& go, float time, SpawnType spawnType,
                 DespawnType despawnType) override;
    bool TryCleanQueue(std::string_view poolQueueName) override;
    void CleanPool() override;
    void RequestPreSpawn(const Platform::SceneObject& template_, int count, SpawnType spawnType,
                         PreSpawnAmountMode amountMode,
                         float delayedUnscaledSpawnInterval) override;
    bool TryClampQueueSize(std::string_view poolQueueName, int maxCount) override;
    int GetQueueFullness(std::string_view poolQueueName) const override;
    Platform::SceneObject* GetQueueParent() override;

    /// The scene-root holder "Pool_Spawned" made at start-up; nothing is put under it.
    Platform::SceneObject* GetSpawnedObjectsParent() const { return spawnedObjectsParent.Get(); }

protected:
    void Start() override;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Table = std::unordered_map<std::string, PoolQueue, KeyHash, std::equal_to<>>;

    /// Start-up: the holders and the instantiators. Also run by the first call that needs it,
    /// so that a spawn from a component that starts before the pool still works.
    void SetUp();
    IPoolInstantiator* InstantiatorFor(SpawnType spawnType);
    PoolQueue* FindQueue(std::string_view key);
    const PoolQueue* FindQueue(std::string_view key) const;
    void Enqueue(Platform::SceneObject& go, SpawnType spawnType);
    void CleanQueue(PoolQueue& queue);
    void PreSpawnOne(const Platform::SceneObject& template_, SpawnType spawnType);
    Platform::Routine EnqueueAfter(Platform::Handle<Platform::SceneObject> go, float time,
                                   SpawnType spawnType);
    Platform::Routine PreSpawnEvery(Platform::Handle<const Platform::SceneObject> template_,
                                    int count, SpawnType spawnType, float interval);

    Platform::Handle<Platform::Component> standartInstantiator;
    Platform::Handle<Platform::Component> networkInstantiator;
    Table goTable;
    Platform::Handle<Platform::SceneObject> poolQueueParent;
    Platform::Handle<Platform::SceneObject> spawnedObjectsParent;
    bool isSetUp = false;
    std::string keyBuffer;  // reused for queue keys, so that warm lookups do not allocate
};

}  // namespace Vorn
