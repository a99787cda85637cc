/*
 * Spawns a randomly picked template through PC at this object's placement, notifies the listeners,
 * then may despawn the spawner itself.
 */
#include "framework/pool/instantiator_random.h"

#include "framework/core/auxiliary_system.h"
#include "framework/pool/pc.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

void InstantiatorRandom::OnEnable() {
    if (isSpawnGOOnEnable) SpawnGO();
}

void InstantiatorRandom::SpawnGO() {
    const int count = static_cast<int>(objectTemplates.size());
    if (count == 0) {
        Platform::Log::Error("InstantiatorRandom on '" + Name() + "' has no templates");
        return;
    }
    const Platform::SceneObject* original =
        objectTemplates[static_cast<size_t>(AuxiliarySystem::GetRandomIndex(count))].Get();
    // A list that is not empty can still hold an empty handle. Returning here skips onSpawnGO and
    // the self-despawn, so the spawner stays.
    if (!original) {
        Platform::Log::Error("InstantiatorRandom on '" + Name() + "' picked an empty template");
        return;
    }
    const Platform::Transform& here = GetTransform();
    Platform::SceneObject* copy = PC::Spawn(*original, here.Position(), here.Rotation());
    if (copy && isSetParentToGo) copy->GetTransform().SetParent(&GetTransform(), true);
    // Runs even when PC returned null, and before the despawn, so listeners are called ahead of
    // this object's removal.
    onSpawnGO.Invoke();
    if (isDestroyInstantiatorAfterSpawn)
        PC::Despawn(GetObject(), 0, SpawnType::local, instantiatorDespawnType);
}

void InstantiatorRandom::RefreshGOTemplates() {}

}  // namespace Vorn
