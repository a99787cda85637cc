/*
 * Keeps time in a routine on the real-time clock; each ActivateTimer call starts another one, and
 * they run side by side.
 */
#include "framework/components/event_hook_on_real_time.h"

namespace Vorn {

void EventHookOnRealTime::ActivateTimer() {
    StartRoutine(Timer());
}

void EventHookOnRealTime::OnEnable() {
    if (activationType == ActivationType::onEnable) ActivateTimer();
}

Platform::Routine EventHookOnRealTime::Timer() {
    if (delayBeforeStart > 0)
        co_await Platform::WaitSecondsRealtime(delayBeforeStart);
    else
        co_await Platform::NextFrame();
    OnEvent();
    // The negated test also ends the routine for a NaN rate, which compares false with everything.
    if (!(repeatRate > 0)) co_return;
    for (;;) {
        co_await Platform::WaitSecondsRealtime(repeatRate);
        OnEvent();
    }
}

}  // namespace Vorn
