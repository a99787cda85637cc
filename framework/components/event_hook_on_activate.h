#pragma once

#include <cstdint>

#include "framework/components/event_hook_base.h"
#include "framework/components/i_activator.h"

namespace Vorn {

/// Fires when asked to activate (an ActivateZone, a callback): in `once` mode only until
/// AllowActivation, in `multiple` mode every time.
class EventHookOnActivate : public EventHookBase, public IActivator {
public:
    enum class ActivateMode : int32_t { once = 0, multiple = 1 };

    ActivateMode activateMode = ActivateMode::once;
    bool isWasActivated = false;

    /// False once activated in `once` mode; otherwise marks the hook activated, fires and is
    /// true, also when the firing was suppressed because the hook is inactive.
    bool TryActivate() override;
    /// Lets a `once` hook be activated again.
    void AllowActivation();
    void ChangeActivateMode(ActivateMode _activateMode);
};

}  // namespace Vorn
