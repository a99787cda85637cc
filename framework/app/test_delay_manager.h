#pragma once

#include <functional>

#include "framework/app/i_manager.h"
#include "framework/singletons/singletone_base.h"
#include "platform/scene/routine.h"

/// Stands in for a manager that takes a while to start: reports done after
/// `initializationTime` seconds of scaled time.
/// Lives in the global namespace, as the game's own managers do.
class TestDelayManager : public Vorn::SingletoneBase<TestDelayManager>, public Vorn::IManager {
public:
    void ManagerInitialization(std::function<void()> OnInitializedCallback) override;

    float initializationTime = 5;

protected:
    void AwakeInitialization() override {}

private:
    Platform::Routine WaitThenReport(std::function<void()> callback);
};
