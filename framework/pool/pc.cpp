/*
 * Each static pool call goes through InstancePool, which finds the single PC and the IPool cached
 * by AwakeInitialization, and is then forwarded unchanged. When either is absent, spawns return
 * null, the fullness is 0 and the other calls do nothing.
 */
#include "framework/pool/pc.h"

#include "platform/core/log.h"

using Platform::Quat;
using Platform::SceneObject;
using Platform::Vec3;

void PC::AwakeInitialization() {
    // The pool is looked up by interface and cross-cast to Component so that a handle can hold it;
    // GetPool casts it back.
    pool = Platform::Handle<Platform::Component>(
        dynamic_cast<Platform::Component*>(GetComponent<Vorn::IPool>()));
}

Vorn::IPool* PC::GetPool() const {
    return dynamic_cast<Vorn::IPool*>(pool.Get());
}

Vorn::IPool* PC::InstancePool() {
    PC* instance = Instance().Get();
    if (!instance) return nullptr;
    Vorn::IPool* found = instance->GetPool();
    if (!found) Platform::Log::Error("PC on '" + instance->Name() + "' has no IPool on its object");
    return found;
}

SceneObject* PC::Spawn(const SceneObject& template_, Vec3 position, Quat rotation, bool isActive,
                       SceneObject* parent) {
    // Naming the spawn type selects the other overload; without that argument this call would
    // recurse into itself.
    return Spawn(template_, SpawnType::local, position, rotation, isActive, parent);
}

SceneObject* PC::Spawn(const SceneObject& template_, SpawnType spawnType, Vec3 position,
                       Quat rotation, bool isActive, SceneObject* parent) {
    Vorn::IPool* p = InstancePool();
    return p ? p->Spawn(template_, spawnType, position, rotation, isActive, parent) : nullptr;
}

void PC::Despawn(SceneObject& go, float time, SpawnType spawnType, DespawnType despawnType) {
    if (Vorn::IPool* p = InstancePool()) p->Despawn(go, time, spawnType, despawnType);
}

void PC::CleanQueue(std::string_view poolQueueName) {
    // The result is dropped, so callers cannot tell an unknown key from a cleaned queue.
    if (Vorn::IPool* p = InstancePool()) p->TryCleanQueue(poolQueueName);
}

void PC::RequestPreSpawn(const SceneObject& template_, int count, SpawnType spawnType,
                         PreSpawnAmountMode amountMode, float delayedUnscaledSpawnInterval) {
    if (Vorn::IPool* p = InstancePool())
        p->RequestPreSpawn(template_, count, spawnType, amountMode, delayedUnscaledSpawnInterval);
}

int PC::GetQueueFullness(std::string_view poolQueueName) {
    Vorn::IPool* p = InstancePool();
    // A 0 can mean an unknown key, an empty queue or no pool at all.
    return p ? p->GetQueueFullness(poolQueueName) : 0;
}

void PC::ClampQueueSize(std::string_view poolQueueName, int maxCount) {
    if (Vorn::IPool* p = InstancePool()) p->TryClampQueueSize(poolQueueName, maxCount);
}

void PC::CleanPool() {
    if (Vorn::IPool* p = InstancePool()) p->CleanPool();
}
