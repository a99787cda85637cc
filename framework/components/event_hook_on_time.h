#pragma once

#include <cstdint>

#include "framework/components/event_hook_base.h"

namespace Vorn {

/// Fires `delayBeforeStart` scaled seconds after its timer starts and then, with a positive
/// `repeatRate`, every `repeatRate` seconds, by scheduled calls; a timer stands still while
/// the time scale is 0. The timer starts on each activation (`onEnable`) or only through
/// ActivateTimer (`manual`); each start adds a schedule. Deactivation cancels them all.
class EventHookOnTime : public EventHookBase {
public:
    enum class ActivationType : int32_t { onEnable = 0, manual = 1 };

    /// Scaled seconds before the first firing; a negative delay counts as none.
    float delayBeforeStart = -1;
    /// Scaled seconds between firings; 0 or less fires once.
    float repeatRate = -1;
    ActivationType activationType = ActivationType::onEnable;

    EventHookOnTime();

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
