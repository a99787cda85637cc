#pragma once

#include <cstdint>

#include "framework/components/event_hook_base.h"
#include "platform/animation/animation_curve.h"

namespace Vorn {

/// Fires a random delay of scaled time after its timer starts, by a scheduled call; in `cycle`
/// mode it then starts again with a fresh delay. The delay is uniform in [minDelay, maxDelay]
/// (`betweenTwoConstants`) or `randomCurve` at a uniform input in [0, 1] (`curve`). The timer
/// starts on each activation (`onEnable`) or through ActivateTimer; one timer runs at a time.
/// Deactivation cancels it, so the next activation starts a fresh one.
class EventHookOnRandomTime : public EventHookBase {
public:
    enum class ActivationType : int32_t { onEnable = 0, manual = 1 };
    enum class TimerWorkMode : int32_t { single = 0, cycle = 1 };
    enum class RandomMode : int32_t { betweenTwoConstants = 0, curve = 1 };

    TimerWorkMode timerWorkMode = TimerWorkMode::single;
    RandomMode randomMode = RandomMode::betweenTwoConstants;
    float minDelay = 1;
    float maxDelay = 10;
    /// Maps x in [0, 1] to 10·(3x² − 2x³) by default.
    Platform::AnimationCurve randomCurve = Platform::AnimationCurve::EaseInOut(0, 0, 1, 10);
    ActivationType activationType = ActivationType::onEnable;
    /// A timer is pending.
    bool isTimerActivated = false;
    /// The last delay drawn, in scaled seconds; -1 before the first.
    float delay = -1;

    EventHookOnRandomTime();

    /// Draws a delay and schedules the firing; refused with "Attempt to activate already
    /// activated timer" while a timer is pending.
    void ActivateTimer();

    using Component::Invoke;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Scheduled by name ("Invoke").
    void Invoke();
};

}  // namespace Vorn
