#pragma once

#include "framework/components/event_hook_base.h"

namespace Vorn {

/// Fires once per `recievedEventsCount` units received: units add up over calls, and a call
/// that reaches the count fires once, however far past it, keeping the remainder.
class EventHookFrequencyDivider : public EventHookBase {
public:
    /// Units per firing; a count below 1 counts as 1.
    int recievedEventsCount = 2;
    /// Units received since the last firing.
    int currentEventsRecieved = 0;

    void RecieveEvent(int value = 1);
};

}  // namespace Vorn
