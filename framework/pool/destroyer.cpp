/*
 * Forwards the component's stored delay and types to PC for its own object.
 */
#include "framework/pool/destroyer.h"

#include "framework/pool/pc.h"

namespace Vorn {

void Destroyer::Destroy() {
    PC::Despawn(GetObject(), despawnTime, spawnType, despawnType);
}

}  // namespace Vorn
