#pragma once

#include "framework/pool/pool_enums.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn::Detail {

/// What Instantiator and InstantiatorBase do: spawn `goTemplate` through PC at the spawner's
/// world placement, active and at the scene root, then despawn it at once if asked. A missing
/// template is reported. Returns the copy, or null.
Platform::SceneObject* SpawnHere(const Platform::Component& spawner,
                                 const Platform::Handle<Platform::SceneObject>& goTemplate,
                                 SpawnType spawnType, bool isShouldDestroyGo, float destructGOTime,
                                 DespawnType despawnType);

}  // namespace Vorn::Detail
