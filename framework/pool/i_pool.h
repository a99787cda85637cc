#pragma once

#include <string_view>

#include "framework/pool/pool_enums.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/scene_object.h"

namespace Vorn {

/// A pool of copies of templates, one first-in-first-out queue per queue key (the object's
/// name without "(Clone)"). Main thread only.
class IPool {
public:
    virtual ~IPool() = default;

    /// The oldest queued object of the template's key, placed and (de)activated, or a new copy
    /// made by the instantiator of `spawnType` when none is queued. Null only when no copy
    /// could be made.
    virtual Platform::SceneObject* Spawn(const Platform::SceneObject& template_,
                                         SpawnType spawnType = SpawnType::local,
                                         Platform::Vec3 position = {},
                                         Platform::Quat rotation = Platform::Quat{0, 0, 0, 0},
                                         bool isActive = true,
                                         Platform::SceneObject* parent = nullptr) = 0;
    /// Hands `go` back: queued (after `time` scaled seconds when positive, else at once) or,
    /// with `destroy`, destroyed by the instantiator of `spawnType`.
    virtual void Despawn(Platform::SceneObject& go, float time = 0,
                         SpawnType spawnType = SpawnType::local,
                         DespawnType despawnType = DespawnType::pool) = 0;
    /// Destroys every object queued under the key; false when the key is unknown.
    virtual bool TryCleanQueue(std::string_view poolQueueName) = 0;
    /// Cleans every queue and stops every pending delayed despawn and pre-spawn.
    virtual void CleanPool() = 0;
    /// Fills the template's queue ahead of time; see PreSpawnAmountMode for `count`. With a
    /// positive interval one copy is made, then that many unscaled seconds are waited, per copy.
    virtual void RequestPreSpawn(const Platform::SceneObject& template_, int count,
                                 SpawnType spawnType = SpawnType::local,
                                 PreSpawnAmountMode amountMode = PreSpawnAmountMode::totalAmount,
                                 float delayedUnscaledSpawnInterval = 0.1f) = 0;
    /// Destroys the oldest objects of the key's queue above `maxCount`; true when the queue
    /// exists and held at least `maxCount`.
    virtual bool TryClampQueueSize(std::string_view poolQueueName, int maxCount) = 0;
    /// Objects queued under the key; 0 for an unknown key.
    virtual int GetQueueFullness(std::string_view poolQueueName) const = 0;
    /// The holder ("Pool_Queue") under which every queue keeps its objects.
    virtual Platform::SceneObject* GetQueueParent() = 0;
};

}  // namespace Vorn
