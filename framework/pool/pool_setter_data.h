#pragma once

#include <vector>

#include "framework/pool/pool_set.h"

namespace Vorn::PoolSystem {

/// A pre-spawn preset authored with the content; shared by the setters that use it.
class PoolSetterData {
public:
    std::vector<PoolSet> poolSets;

    /// The rows, in the order they are requested.
    const std::vector<PoolSet>& GetPoolSets() const { return poolSets; }
};

}  // namespace Vorn::PoolSystem
