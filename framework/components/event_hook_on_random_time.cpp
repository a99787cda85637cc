/*
 * Uses isTimerActivated to guard a call scheduled by name: ActivateTimer sets it and draws the
 * delay, the scheduled Invoke fires and clears it, and OnDisable clears it along with the pending
 * call.
 */
#include "framework/components/event_hook_on_random_time.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

EventHookOnRandomTime::EventHookOnRandomTime() {
    BindOperation("Invoke", &EventHookOnRandomTime::Invoke);
}

void EventHookOnRandomTime::ActivateTimer() {
    if (isTimerActivated) {
        Platform::Log::Error("Attempt to activate already activated timer");
        return;
    }
    isTimerActivated = true;
    Platform::Random& random = GetEngine().GetRandom();
    // With the default curve a draw of 0.5 gives 10·(0.75 − 0.25) = 5 seconds.
    delay = randomMode == RandomMode::curve ? randomCurve.Evaluate(random.Value())
                                            : random.Range(minDelay, maxDelay);
    Invoke("Invoke", delay);
}

void EventHookOnRandomTime::OnEnable() {
    if (activationType == ActivationType::onEnable) ActivateTimer();
}

void EventHookOnRandomTime::OnDisable() {
    CancelInvoke("Invoke");
    isTimerActivated = false;
}

void EventHookOnRandomTime::Invoke() {
    OnEvent();
    // Cleared before the restart, which ActivateTimer would otherwise refuse; a callback that
    // calls ActivateTimer during OnEvent is still refused.
    isTimerActivated = false;
    if (timerWorkMode == TimerWorkMode::cycle) ActivateTimer();
}

}  // namespace Vorn
