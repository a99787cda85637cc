/*
 * Turns each row of a shared preset into a pre-spawn request to PC, and passes a request to empty
 * the pool the same way.
 */
#include "framework/pool/pool_setter.h"

#include <string>

#include "framework/pool/pc.h"
#include "platform/core/log.h"

namespace Vorn::PoolSystem {

void PoolSetter::Activate() {
    if (!poolData) {
        Platform::Log::Error("PoolSetter on '" + Name() + "' has no pool data");
        return;
    }
    // Skipped rows are counted too, so the number in the error is the row's zero-based position in
    // the preset.
    int row = 0;
    for (const PoolSet& set : poolData->GetPoolSets()) {
        if (const Platform::SceneObject* original = set.template_.Get())
            PC::RequestPreSpawn(*original, set.count, set.spawnType, set.preSpawnAmountMode,
                                set.spawnInterval);
        else
            Platform::Log::Error("PoolSetter on '" + Name() + "': row " + std::to_string(row) +
                                 " has no template");
        ++row;
    }
}

void PoolSetter::CleanPool() {
    PC::CleanPool();
}

}  // namespace Vorn::PoolSystem
