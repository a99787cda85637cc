#pragma once

#include "framework/pool/pool_enums.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Despawns its own object through PC when told to (bind Destroy to a callback).
class Destroyer : public Platform::Component {
public:
    float despawnTime = 0;
    SpawnType spawnType = SpawnType::local;
    DespawnType despawnType = DespawnType::pool;

    void Destroy();
};

}  // namespace Vorn
