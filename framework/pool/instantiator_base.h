#pragma once

#include "framework/pool/pool_enums.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

/// The same spawner as Vorn::Instantiator, for content of the global namespace.
class InstantiatorBase : public Platform::Component {
public:
    Platform::Handle<Platform::SceneObject> goTemplate;
    SpawnType spawnType = SpawnType::local;
    /// Despawn the copy right after spawning it.
    bool isShouldDestroyGo = false;
    /// The despawn's delay; −1 queues (or destroys) it within the call.
    float destructGOTime = -1;
    DespawnType despawnType = DespawnType::pool;

    /// Spawns through PC at this object's world placement, active, at the scene root.
    void Instantiate();
};
