#pragma once

#include "framework/components/event_hook_base.h"

namespace Vorn {

/// Fires each time it becomes active and enabled.
class EventHookOnEnable : public EventHookBase {
protected:
    void OnEnable() override;
};

}  // namespace Vorn
