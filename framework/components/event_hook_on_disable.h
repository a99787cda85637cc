#pragma once

#include "framework/components/event_hook_base.h"

namespace Vorn {

/// Fires each time it stops being active and enabled (also before its destruction). It fires
/// while going inactive, so it skips the active test of the other hooks.
class EventHookOnDisable : public EventHookBase {
protected:
    void OnDisable() override;
};

}  // namespace Vorn
