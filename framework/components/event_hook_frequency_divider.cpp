#include "framework/components/event_hook_frequency_divider.h"

namespace Vorn {

void EventHookFrequencyDivider::RecieveEvent(int value) {
    // A count of 0 would divide by zero.
    const int count = recievedEventsCount < 1 ? 1 : recievedEventsCount;
    currentEventsRecieved += value;
    if (currentEventsRecieved < count) return;
    currentEventsRecieved %= count;
    OnEvent();
}

}  // namespace Vorn
