/*
 * Spawns a template through PC where the calling component stands and, if asked, requests the
 * copy's despawn in the same call.
 */
#include "framework/pool/spawn_here.h"

#include "framework/pool/pc.h"
#include "platform/core/log.h"

namespace Vorn::Detail {

Platform::SceneObject* SpawnHere(const Platform::Component& spawner,
                                 const Platform::Handle<Platform::SceneObject>& goTemplate,
                                 SpawnType spawnType, bool isShouldDestroyGo, float destructGOTime,
                                 DespawnType despawnType) {
    const Platform::SceneObject* original = goTemplate.Get();
    if (!original) {
        Platform::Log::Error("Instantiator on '" + spawner.Name() + "' has no template");
        return nullptr;
    }
    const Platform::Transform& here = spawner.GetTransform();
    Platform::SceneObject* copy =
        PC::Spawn(*original, spawnType, here.Position(), here.Rotation(), true, nullptr);
    // The copy is returned even when its despawn has been requested, so a caller that keeps the
    // pointer must allow for destructGOTime.
    if (copy && isShouldDestroyGo) PC::Despawn(*copy, destructGOTime, spawnType, despawnType);
    return copy;
}

}  // namespace Vorn::Detail
