#pragma once

#include <string>

#include "framework/components/event_hook_base.h"

namespace Vorn {

/// Fires on a broadcast of `eventName` with one int argument equal to `num`, from its creation
/// to its destruction.
class EventHookOnMessengerEventInt : public EventHookBase {
public:
    /// The event listened to; set with the content, before creation.
    std::string eventName;
    /// The argument that fires.
    int num = 0;

    /// Fires when `arg` equals `num`.
    void OnRecieveEvent(int arg);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Vorn
