/*
 * Turns each activation into one firing through the base's OnEvent.
 */
#include "framework/components/event_hook_on_enable.h"

namespace Vorn {

void EventHookOnEnable::OnEnable() {
    OnEvent();
}

}  // namespace Vorn
