#pragma once

#include <functional>

namespace Vorn {

/// A manager component that the application manager starts when the application starts.
class IManager {
public:
    virtual ~IManager() = default;
    /// Starts the manager's initialisation; calls `OnInitializedCallback` exactly once when it
    /// is done, within this call or later.
    virtual void ManagerInitialization(std::function<void()> OnInitializedCallback) = 0;
};

}  // namespace Vorn
