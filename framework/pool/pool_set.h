#pragma once

#include "framework/pool/pool_enums.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Vorn::PoolSystem {

/// One row of a pre-spawn preset.
struct PoolSet {
    /// The template to pre-spawn.
    Platform::Handle<Platform::SceneObject> template_;
    int count = 0;
    /// Unscaled seconds waited after each copy; 0 makes them all at once.
    float spawnInterval = 0.05f;
    PreSpawnAmountMode preSpawnAmountMode = PreSpawnAmountMode::totalAmount;
    SpawnType spawnType = SpawnType::local;
};

}  // namespace Vorn::PoolSystem
