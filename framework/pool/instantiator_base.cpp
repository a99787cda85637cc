/*
 * Passes its fields to the same SpawnHere helper as Vorn::Instantiator does.
 */
#include "framework/pool/instantiator_base.h"

#include "framework/pool/spawn_here.h"

void InstantiatorBase::Instantiate() {
    Vorn::Detail::SpawnHere(*this, goTemplate, spawnType, isShouldDestroyGo, destructGOTime,
                            despawnType);
}
