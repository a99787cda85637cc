#include "platform/ui/world_text.h"

#include <algorithm>

namespace Platform {

WorldTextSpot PlaceWorldText(const WorldText& text, Vec2 projected, float lineUi, Vec2 screen) {
    const float roomBottom = std::clamp(text.clearBottom, 0.0f, screen.y);
    const float roomTop = std::max(roomBottom, screen.y - std::max(0.0f, text.clearTop));
    const float room = roomTop - roomBottom;
    WorldTextSpot spot;
    spot.line = std::min(lineUi, std::max(0.0f, text.maxShare) * room / 1.15f);
    const float box = spot.line * 1.15f;
    // The anchor's row: upper, middle or lower edge of the box on the projected point.
    const float above = static_cast<float>(static_cast<int>(text.anchor) / 3) * 0.5f * box;
    float top = projected.y + above;
    top = std::clamp(top, roomBottom + box, roomTop);
    spot.top = top;
    spot.bottom = top - box;
    spot.at = {projected.x, top - above};
    return spot;
}

}  // namespace Platform
