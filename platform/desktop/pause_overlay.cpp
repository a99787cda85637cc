#include "platform/desktop/pause_overlay.h"

#include <imgui.h>

#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/ui_painter.h"

namespace Platform {

namespace {
#ifdef __EMSCRIPTEN__
constexpr const char* kResumeHint = "Tap to resume";  // a phone's browser, as a rule
#else
constexpr const char* kResumeHint = "Esc or click to resume";
#endif
}  // namespace

bool PauseOverlay::TakeInput(const InputEvent& event) {
    const bool escape = event.type == InputEventType::KeyDown && event.key == KeyCode::Escape;
    if (!paused_) {
        if (escape) paused_ = true;
        return escape;
    }
    if (escape || event.type == InputEventType::PointerUp) paused_ = false;
    return true;
}

void PauseOverlay::Draw(ImDrawList& list, const ScreenMapping& map, const UiPainter& painter) {
    const float w = static_cast<float>(map.pixelWidth), h = static_cast<float>(map.pixelHeight);
    list.AddRectFilled({0, 0}, {w, h}, IM_COL32(0, 0, 0, 150));
    painter.DrawText(list, {0, h * 0.4f, w, h * 0.1f}, "Paused", 96 * map.pixelsPerUi,
                     TextAnchor::MiddleCenter, Color::White());
    painter.DrawText(list, {0, h * 0.5f, w, h * 0.05f}, kResumeHint, 40 * map.pixelsPerUi,
                     TextAnchor::MiddleCenter, {0.85f, 0.85f, 0.85f, 1});
}

}  // namespace Platform
