#pragma once

#include <memory>

#include "framework/pool/pool_setter_data.h"
#include "platform/scene/component.h"

namespace Vorn::PoolSystem {

/// Fills the pool from a preset when told to (bind Activate to a callback of the content).
class PoolSetter : public Platform::Component {
public:
    /// The preset (a shared data asset).
    std::shared_ptr<const PoolSetterData> poolData;

    /// Requests a pre-spawn through PC for every row, in order; rows with an interval run side
    /// by side. A row without a template is reported and skipped.
    void Activate();
    /// Empties the whole pool through PC.
    void CleanPool();
};

}  // namespace Vorn::PoolSystem
