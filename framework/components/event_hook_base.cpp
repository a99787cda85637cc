/*
 * A trigger that arrives while the hook is inactive is dropped, not kept for later.
 */
#include "framework/components/event_hook_base.h"

namespace Vorn {

void EventHookBase::OnEvent() {
    if (IsActiveAndEnabled()) onEvent.Invoke();
}

}  // namespace Vorn
