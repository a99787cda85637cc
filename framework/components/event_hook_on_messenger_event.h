#pragma once

#include <string>
#include <utility>

#include "framework/components/event_hook_base.h"

namespace Vorn {

/// Fires on every broadcast of `eventName` without arguments, from its creation to its
/// destruction.
class EventHookOnMessengerEvent : public EventHookBase {
public:
    const std::string& EventName() const { return eventName; }
    /// Set with the content, before creation: the registration is made once, on creation.
    void SetEventName(std::string name) { eventName = std::move(name); }

protected:
    void Awake() override;
    void OnDestroy() override;

    std::string eventName;
};

}  // namespace Vorn
