/*
 * Reports a manager as initialized by running a coroutine that waits initializationTime and then
 * calls the callback once.
 */
#include "framework/app/test_delay_manager.h"

void TestDelayManager::ManagerInitialization(std::function<void()> OnInitializedCallback) {
    StartRoutine(WaitThenReport(std::move(OnInitializedCallback)));
}

Platform::Routine TestDelayManager::WaitThenReport(std::function<void()> callback) {
    co_await Platform::WaitSeconds(initializationTime);
    callback();
}
