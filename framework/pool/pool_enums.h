#pragma once

#include <cstdint>

// Arguments of the pool's calls; global because game code passes them around.

/// Which instantiator creates and destroys: our own (`local`) or the networked one.
enum class SpawnType : int32_t { local = 0, network = 1 };

/// What a despawn does: keep the object in its queue (`pool`) or destroy it (`destroy`).
enum class DespawnType : int32_t { pool = 0, destroy = 1 };

/// How a pre-spawn count is read: the queue's target size (`totalAmount`), copies to add
/// (`addAmount`), or a target size that also trims a fuller queue (`clampMaxCount`).
enum class PreSpawnAmountMode : int32_t { totalAmount = 0, addAmount = 1, clampMaxCount = 2 };
