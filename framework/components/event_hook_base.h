#pragma once

#include "platform/core/callback_list.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Base of the event hooks: small components that fire the callbacks configured with the
/// content (`onEvent`) when their trigger occurs. A hook fires only while it is enabled and its
/// object is active in the hierarchy.
class EventHookBase : public Platform::Component {
public:
    /// Adds a callback to the ones fired.
    template <class T>
    void AddListener(T& owner, void (T::*method)()) {
        onEvent.Add(owner, method);
    }
    void AddListener(void (*function)()) { onEvent.Add(function); }
    /// Removes the registration AddListener made for the same callback; none is fine.
    template <class T>
    void RemoveListener(T& owner, void (T::*method)()) {
        onEvent.Remove(owner, method);
    }
    void RemoveListener(void (*function)()) { onEvent.Remove(function); }

    /// Test and tool access to the configured callbacks.
    const Platform::CallbackList& Callbacks() const { return onEvent; }

protected:
    EventHookBase() = default;
    EventHookBase(const EventHookBase&) = default;

    /// Fires `onEvent`, but only while the hook is enabled and its object active.
    void OnEvent();

    /// The callbacks to fire, configured with the content.
    Platform::CallbackList onEvent;
};

}  // namespace Vorn
