#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/pool/node_recycler.h"
#include "framework/pool/pool_enums.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Vorn {

class IPool;

/// The objects queued under one key, oldest first, and the holder object they are kept under.
class PoolQueue {
public:
    /// The queue key.
    std::string name;
    /// The holder: a child of the pool's "Pool_Queue" named after the key; queued objects are
    /// its children.
    Platform::Handle<Platform::SceneObject> parent;
    /// The spawn type the queue was made with: its instantiator destroys what is cleaned or
    /// clamped away.
    SpawnType spawnType;

    /// An empty queue with a new holder under `pool.GetQueueParent()`.
    PoolQueue(IPool& pool, std::string _name, SpawnType _spawnType);
    PoolQueue(PoolQueue&&) = default;
    PoolQueue& operator=(PoolQueue&&) = delete;

    /// Appends `go` at the back. Does not move or deactivate it.
    void Enqueue(Platform::SceneObject& go);
    /// Takes the oldest entry; an empty handle when the queue is empty. The entry may be dead
    /// if other code destroyed a queued object.
    Platform::Handle<Platform::SceneObject> Dequeue();
    /// Entries in the queue.
    int Count() const { return count_; }
    /// Whether `go` is queued here, wherever it is now in the scene.
    bool Contains(const Platform::SceneObject& go) const;

private:
    // A ring over a buffer that only grows, so that a warm queue never allocates.
    std::vector<Platform::Handle<Platform::SceneObject>> ring_;
    int head_ = 0;
    int count_ = 0;
    // The lives of the queued objects, for a lookup in constant time. Its nodes come from a
    // pool of its own that keeps freed ones, so a warm queue allocates nothing here either.
    std::unique_ptr<NodeRecycler> memory_;
    std::unordered_set<const Platform::Life*, std::hash<const Platform::Life*>,
                       std::equal_to<const Platform::Life*>,
                       RecyclingAllocator<const Platform::Life*>>
        queued_;
};

}  // namespace Vorn
