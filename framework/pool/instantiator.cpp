/*
 * Passes its fields to SpawnHere, the helper that InstantiatorBase calls too.
 */
#include "framework/pool/instantiator.h"

#include "framework/pool/spawn_here.h"

namespace Vorn {

void Instantiator::Instantiate() {
    Detail::SpawnHere(*this, goTemplate, spawnType, isShouldDestroyGo, destructGOTime, despawnType);
}

}  // namespace Vorn
