/*
 * On waking, settles the window's name, then searches from its third ancestor for a controller and
 * registers with it.
 */
#include "framework/ui/window.h"

#include "framework/ui/window_controller.h"
#include "platform/core/log.h"
#include "platform/scene/transform.h"

namespace Vorn::UI {

namespace {
// Menus place their windows this many levels below the object that holds the controller.
constexpr int kLevelsUpToController = 3;
}  // namespace

void Window::Awake() {
    if (windowName.empty()) {
        Platform::Log::Error("You should name Window: " + Name());
        windowName = Name();
    }

    // Cleared first, so a failed search leaves no earlier controller behind.
    windowController.Reset();
    const Platform::Transform* anchor = &GetTransform();
    // With only two ancestors the third step gives null, which is reported like a missing
    // controller.
    for (int i = 0; i < kLevelsUpToController && anchor; ++i)
        anchor = anchor->Parent();
    WindowController* controller =
        anchor ? anchor->GetObject().GetComponentInChildren<WindowController>() : nullptr;
    if (!controller) {
        Platform::Log::Error("No WindowController three levels above Window: " + windowName);
        return;
    }
    windowController = controller;
    controller->RegisterWindow(*this);
}

}  // namespace Vorn::UI
