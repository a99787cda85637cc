#pragma once

#include <cstdint>

#include "framework/components/event_hook_base.h"
#include "platform/scene/routine.h"

namespace Vorn {

/// Fires `delayBeforeStart` seconds of real time after its timer starts (the next frame for 0
/// or less) and then, with a positive `repeatRate`, every `repeatRate` real seconds, by a
/// routine: it keeps time while the time scale is 0. The timer starts on each activation
/// (`onEnable`) and on ActivateTimer in either mode; it ends when the object is deactivated.
class EventHookOnRealTime : public EventHookBase {
public:
    enum class ActivationType : int32_t { onEnable = 0, manual = 1 };

    float delayBeforeStart = -1;
    float repeatRate = -1;
    ActivationType activationType = ActivationType::onEnable;

    void ActivateTimer();

protected:
    void OnEnable() override;

private:
    Platform::Routine Timer();
};

}  // namespace Vorn
