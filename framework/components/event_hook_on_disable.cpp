/*
 * Invokes the callbacks directly, since OnEvent would find the hook inactive and fire nothing.
 */
#include "framework/components/event_hook_on_disable.h"

namespace Vorn {

void EventHookOnDisable::OnDisable() {
    onEvent.Invoke();
}

}  // namespace Vorn
