/*
 * Opens and closes a window purely through the active state of its object, with no clip to play.
 */
#include "framework/ui/simple_manage_window.h"

#include "framework/ui/window.h"
#include "platform/scene/scene_object.h"

namespace Vorn::UI {

void SimpleManageWindow::Open(Window& _window) {
    _window.GetObject().SetActive(true);
}

void SimpleManageWindow::Close(Window& _window) {
    _window.GetObject().SetActive(false);
}

}  // namespace Vorn::UI
