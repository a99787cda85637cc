/*
 * Gates firings with a flag that activation sets and AllowActivation clears.
 */
#include "framework/components/event_hook_on_activate.h"

namespace Vorn {

bool EventHookOnActivate::TryActivate() {
    if (activateMode == ActivateMode::once && isWasActivated) return false;
    // Set before firing, so a callback that calls TryActivate again in once mode is refused
    // instead of recursing.
    isWasActivated = true;
    OnEvent();
    return true;
}

void EventHookOnActivate::AllowActivation() {
    isWasActivated = false;
}

void EventHookOnActivate::ChangeActivateMode(ActivateMode _activateMode) {
    activateMode = _activateMode;
}

}  // namespace Vorn
