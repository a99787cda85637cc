/*
 * Keeps one paused flag that input events flip, and paints the pause card from the painter's
 * style. Drawing does not look at the flag, so callers check Active() first. The button is only a
 * picture: input is never tested against its rectangle.
 */
#include "platform/desktop/pause_overlay.h"

#include <imgui.h>

#include <algorithm>

#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/ui_painter.h"

namespace Platform {

namespace {
#ifdef __EMSCRIPTEN__
constexpr const char* kResumeHint = "Tap to resume";  // a phone's browser, as a rule
#else
constexpr const char* kResumeHint = "Esc or tap to resume";
#endif
}  // namespace

bool PauseOverlay::TakeInput(const InputEvent& event) {
    const bool escape = event.type == InputEventType::KeyDown && event.key == KeyCode::Escape;
    // While running, only the Escape press is taken; everything else returns false and goes on to
    // the game.
    if (!paused_) {
        if (escape) paused_ = true;
        return escape;
    }
    // Resumes on the release, not the press: were the flag cleared on the press, the release of
    // the same tap would reach the game.
    if (escape || event.type == InputEventType::PointerUp) paused_ = false;
    return true;
}

void PauseOverlay::Draw(ImDrawList& list, const ScreenMapping& map, const UiPainter& painter) {
    const float w = static_cast<float>(map.pixelWidth), h = static_cast<float>(map.pixelHeight);
    const float u = map.pixelsPerUi;
    const UiStyle& style = painter.Style();
    list.AddRectFilled({0, 0}, {w, h}, IM_COL32(0, 0, 0, 150));
    // A card in the game's skin with its title and the way back in; any tap resumes.
    const float cw = std::min(w * 0.9f, 860 * u), ch = 720 * u;
    // With w = 1080 and u = 1 the card is min(972, 860) = 860 wide, leaving 110 each side.
    const Rect card{(w - cw) / 2, (h - ch) / 2, cw, ch};
    painter.DrawShape(list, card, SpriteShape::Card, style.panel);
    painter.DrawLabel(list, {card.x, card.y + 60 * u, cw, 150 * u}, "PAUSED", 110 * u,
                      TextAnchor::MiddleCenter, style.title);
    const Rect button{(w - 560 * u) / 2, card.y + 300 * u, 560 * u, 170 * u};
    painter.DrawShape(list, button, SpriteShape::Button, style.accent);
    // The label's box drops the button's bottom tenth, so the centred text sits 8.5 * u above the
    // middle.
    painter.DrawLabel(list, {button.x, button.y, button.width, button.height * 0.9f}, "RESUME",
                      64 * u, TextAnchor::MiddleCenter, Color::White());
    painter.DrawLabel(list, {card.x, card.y + 540 * u, cw, 80 * u}, kResumeHint, 40 * u,
                      TextAnchor::MiddleCenter, {0.85f, 0.88f, 1, 1});
}

}  // namespace Platform
