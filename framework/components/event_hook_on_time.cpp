/*
 * Leaves the timing to calls scheduled by name: ActivateTimer adds a single or a repeating one,
 * and Invoke turns each into a firing.
 */
#include "framework/components/event_hook_on_time.h"

namespace Vorn {

EventHookOnTime::EventHookOnTime() {
    BindOperation("Invoke", &EventHookOnTime::Invoke);
}

void EventHookOnTime::ActivateTimer() {
    // With the default of -1 and a repeatRate of 2, firings are due after 0, 2 and 4 seconds, and
    // so on.
    const double delay = delayBeforeStart > 0 ? delayBeforeStart : 0;
    if (repeatRate > 0)
        InvokeRepeating("Invoke", delay, repeatRate);
    else
        Invoke("Invoke", delay);
}

void EventHookOnTime::OnEnable() {
    if (activationType == ActivationType::onEnable) ActivateTimer();
}

void EventHookOnTime::OnDisable() {
    CancelInvoke();
}

void EventHookOnTime::Invoke() {
    OnEvent();
}

}  // namespace Vorn
