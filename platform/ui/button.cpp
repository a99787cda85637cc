#include "platform/ui/button.h"

namespace Platform {

ListenerId Button::AddListener(std::function<void()> listener) {
    return listeners_.AddListener(std::move(listener));
}

void Button::RemoveListener(ListenerId id) {
    listeners_.RemoveListener(id);
}

void Button::RemoveAllListeners() {
    listeners_.RemoveAllListeners();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
    // The click may have destroyed the button (a window closing itself); its listeners are
    // its own and go with it.
    if (!IsDestroyed()) listeners_.Invoke();
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Left) Press();
}

}  // namespace Platform
