#include "framework/ui/window_button.h"

#include "framework/catalogues/ui_events.h"
#include "framework/core/vorn_exception.h"
#include "framework/messenger/messenger.h"
#include "platform/core/log.h"

namespace Vorn::UI {

WindowButton::WindowButton(const WindowButton& other)
    : Component(other), windowName(other.windowName), button(other.button) {}

void WindowButton::Awake() {
    button = GetComponent<Platform::Button>();
    if (!button) {
        Platform::Log::Error("No Button on the WindowButton's object: " + Name());
        return;
    }
    clickListener_ = button->AddListener([self = Platform::Handle<WindowButton>(this)] {
        if (self) self->OpenWindow();
    });
}

void WindowButton::OnDestroy() {
    if (button) button->RemoveListener(clickListener_);
}

void WindowButton::OpenWindow() {
    // The widgets do not catch what their callbacks throw: report the messenger's refusal here
    // instead of letting it end the frame.
    try {
        Messenger<std::string>::Broadcast(UIEvents::OPEN_WINDOW, windowName);
    } catch (const VornException& e) {
        Platform::Log::Error(e.what());
    }
}

}  // namespace Vorn::UI
