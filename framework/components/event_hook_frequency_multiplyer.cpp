/*
 * Spreads a burst of firings over time in a routine that takes count and delay by value, so later
 * changes to the fields leave a running burst alone.
 */
#include "framework/components/event_hook_frequency_multiplyer.h"

namespace Vorn {

void EventHookFrequencyMultiplyer::Activate() {
    StartRoutine(Fire(callEventsCount, delayBetweenEvents));
}

Platform::Routine EventHookFrequencyMultiplyer::Fire(int count, float delay) {
    for (int i = 0; i < count; ++i) {
        OnEvent();
        if (delay > 0) co_await Platform::WaitSeconds(delay);
    }
}

}  // namespace Vorn
