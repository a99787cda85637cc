/*
 * Reuses released scene objects by name instead of creating new ones. Destroy deactivates an
 * object, parks it under the holder made in Awake and appends its handle to the queue of its full
 * name. Instantiate takes from the front of the queue named after the template plus "(Clone)", and
 * copies the template only when no live entry is left there. Both work on one table, in which a
 * queue exists only while it has entries.
 */
#include "framework/pool/pool_manager.h"

#include <algorithm>

#include "framework/singletons/singletone_base.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

using Platform::SceneObject;

// The holder and the table are left out, so two managers never hand out the same queued object.
PoolManager::PoolManager(const PoolManager& other)
    : Component(other), poolManagerMode(other.poolManagerMode) {}

// The manager does not listen to SystemEvents::APPLICATION_STATE_IS_CHANGED: its handler does
// nothing, and a listener without the event's argument would clash with the state's own type.
void PoolManager::Awake() {
    if (instance.IsAlive()) {
        // This takes the manager's own object with it, so nothing of this component may be touched
        // afterwards.
        GetEngine().DestroyImmediate(GetObject());
        return;
    }
    instance = Platform::Handle<PoolManager>(this);
    Detail::RegisterSingletonReset(&PoolManager::ResetForTests);
    SceneObject& holder = GetEngine().CreateObject("GOParent");
    holder.GetTransform().SetParent(&GetTransform(), true);
    goParent = Platform::Handle<SceneObject>(holder);
}

PoolManager::GOQueue* PoolManager::TryFindGOQueue(std::string_view goName) {
    auto it = goTable.find(goName);
    return it == goTable.end() ? nullptr : &it->second;
}

int PoolManager::QueuedCount(std::string_view goName) const {
    auto it = goTable.find(goName);
    return it == goTable.end() ? 0 : static_cast<int>(it->second.size());
}

SceneObject* PoolManager::Instantiate(const SceneObject& template_, Platform::Vec3 position,
                                      Platform::Quat rotation, bool isActive,
                                      PoolManagerMode spawnMode) {
    // A template "Crate" looks under "Crate(Clone)"; an object released as plain "Crate" waits in
    // a different queue.
    keyBuffer.assign(template_.Name());
    keyBuffer.append("(Clone)");
    auto it = goTable.find(keyBuffer);
    while (it != goTable.end()) {
        Platform::Handle<SceneObject> oldest = std::move(it->second.front());
        it->second.pop_front();
        // The entry goes with its last object, so that no empty queue stays in the table.
        if (it->second.empty()) {
            // Erasing invalidates `it`, so it becomes end(), which also stops the loop if the
            // handle just taken is dead.
            goTable.erase(it);
            it = goTable.end();
        }
        SceneObject* go = oldest.Get();
        if (!go) continue;  // destroyed behind the manager's back
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetRotation(rotation);
        go->SetActive(isActive);
        return go;
    }
    // Reached only when no live object was queued, so the mode has no say in reuse.
    if (spawnMode == PoolManagerMode::multiplayer) {
        Platform::Log::Error("PoolManager cannot spawn '" + template_.Name() + "' for multiplayer");
        return nullptr;
    }
    SceneObject& copy = GetEngine().Instantiate(template_, position, rotation);
    copy.SetActive(isActive);
    return &copy;
}

void PoolManager::Destroy(SceneObject& go, bool isNeedToAddToQueue) {
    go.SetActive(false);
    if (!isNeedToAddToQueue) return;
    if (SceneObject* holder = goParent.Get())
        go.GetTransform().SetParent(&holder->GetTransform(), true);
    if (GOQueue* queue = TryFindGOQueue(go.Name())) {
        // Compares life records rather than names, since every object in this queue shares one
        // name; the cost grows with the queue's length.
        const bool queued = std::any_of(queue->begin(), queue->end(), [&](const auto& h) {
            return h.GetLifeRecord() == go.GetLife();
        });
        if (queued) {
            Platform::Log::Error("Error! Object already deleted");
            return;
        }
        queue->emplace_back(go);
        return;
    }
    goTable[go.Name()].emplace_back(go);
}

void PoolManager::OnChangingScene() {}

void PoolManager::Clean() {}

}  // namespace Vorn
