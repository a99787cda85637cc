#pragma once

#include <functional>

#include "platform/core/callback_list.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace Platform {

/// A button: a click with the primary pointer button calls `onClick`, then the run-time
/// listeners, while it is interactable. It needs a Graphic on its object (or a child) to be hit.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// The configured click callbacks (copied with the button).
    CallbackList onClick;

    /// Adds a run-time click listener, called after `onClick`; not copied with the button.
    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    /// Removes the run-time listeners; `onClick` stays.
    void RemoveAllListeners();

    /// Clicks as the pointer would: nothing unless interactable.
    void Press();

    void OnPointerClick(const PointerEventData& data) override;

private:
    UiEvent<> listeners_;
};

}  // namespace Platform
