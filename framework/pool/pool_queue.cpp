/*
 * Keeps queued objects in a ring of handles for order and their life pointers in a set for lookup.
 * Enqueue and Dequeue must change both together, or Contains would disagree with the ring.
 */
#include "framework/pool/pool_queue.h"

#include "framework/pool/i_pool.h"
#include "platform/scene/engine.h"

namespace Vorn {

using Platform::Handle;
using Platform::SceneObject;

// The set's allocator points into `memory_`, which therefore has to be declared, and so built,
// before `queued_`.
PoolQueue::PoolQueue(IPool& pool, std::string _name, SpawnType _spawnType)
    : name(std::move(_name)),
      spawnType(_spawnType),
      memory_(std::make_unique<NodeRecycler>()),
      queued_(0, std::hash<const Platform::Life*>(), std::equal_to<const Platform::Life*>(),
              RecyclingAllocator<const Platform::Life*>(memory_.get())) {
    SceneObject* queueParent = pool.GetQueueParent();
    Platform::Engine& engine = queueParent ? queueParent->GetEngine() : Platform::Engine::Current();
    SceneObject& holder = engine.CreateObject(name);
    if (queueParent) holder.GetTransform().SetParent(&queueParent->GetTransform(), true);
    parent = Handle<SceneObject>(holder);
}

void PoolQueue::Enqueue(SceneObject& go) {
    const int capacity = static_cast<int>(ring_.size());
    if (count_ == capacity) {
        std::vector<Handle<SceneObject>> grown(capacity == 0 ? 4 : capacity * 2);
        // Unrolls the ring from its oldest entry: with capacity 4 and head 2, slots 2, 3, 0, 1
        // move to 0, 1, 2, 3, so the head restarts at 0.
        for (int i = 0; i < count_; ++i)
            grown[i] = std::move(ring_[(head_ + i) % capacity]);
        ring_ = std::move(grown);
        head_ = 0;
    }
    ring_[(head_ + count_) % ring_.size()] = Handle<SceneObject>(go);
    ++count_;
    queued_.insert(go.GetLife().get());
}

Handle<SceneObject> PoolQueue::Dequeue() {
    // Also keeps the modulo below from dividing by zero before the first Enqueue.
    if (count_ == 0) return {};
    Handle<SceneObject> oldest = std::move(ring_[head_]);
    head_ = (head_ + 1) % static_cast<int>(ring_.size());
    --count_;
    // The entry's handle kept its life alive, so no other object has taken its address.
    queued_.erase(oldest.GetLifeRecord().get());
    return oldest;
}

bool PoolQueue::Contains(const SceneObject& go) const {
    return queued_.contains(go.GetLife().get());
}

}  // namespace Vorn
