#pragma once

#include <functional>

#include "framework/app/i_manager.h"
#include "framework/core/singletone_base.h"
#include "platform/scene/routine.h"

namespace Vorn {

/// Stands in for a manager that takes a while to start: reports done after
/// `initializationTime` seconds of scaled time.
class TestDelayManager : public SingletoneBase<TestDelayManager>, public IManager {
public:
    void ManagerInitialization(std::function<void()> OnInitializedCallback) override;

    float initializationTime = 5;

protected:
    void AwakeInitialization() override {}

private:
    Platform::Routine WaitThenReport(std::function<void()> callback);
};

}  // namespace Vorn
