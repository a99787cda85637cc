/*
 * Draws one window through a callback that captures this component. The toggle returns its new
 * value, which is stored in the member and handed back in on the next pass.
 */
#include "content/showcase_debug_window.h"

#include <string>

#include "platform/scene/engine.h"
#include "platform/ui/gui_system.h"

using namespace Platform;

void ShowcaseDebugWindow::OnGUI() {
    GuiSystem& gui = GetEngine().System<GuiSystem>();
    gui.Window(
        7, Rect(40, 360, 420, 150),
        [this, &gui](int) {
            GuiStyle style;
            style.fontSize = 32;
            gui.Label("frame " + std::to_string(GetTime().FrameCount()), style);
            flag = gui.Toggle(Rect(GuiSystem::kPadding, 90, 300, 40), flag, "flag");
        },
        "Debug");
}
