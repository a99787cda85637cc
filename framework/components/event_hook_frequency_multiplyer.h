#pragma once

#include "framework/components/event_hook_base.h"
#include "platform/scene/routine.h"

namespace Vorn {

/// Each Activate fires `callEventsCount` times, `delayBetweenEvents` scaled seconds apart (all
/// inside the call when the delay is 0 or less). Activations run side by side.
class EventHookFrequencyMultiplyer : public EventHookBase {
public:
    int callEventsCount = 2;
    /// Scaled seconds after each firing, the last one included.
    float delayBetweenEvents = 0;

    void Activate();

private:
    Platform::Routine Fire(int count, float delay);
};

}  // namespace Vorn
