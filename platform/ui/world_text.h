#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/text_anchor.h"

namespace Platform {

/// A text label placed in the 3D world at its object's Transform (the damage numbers over the
/// fighters), facing the camera. Not part of any canvas; the front end draws it.
class WorldText : public Component {
public:
    std::string text;
    Color color = Color::White();
    /// Height of a line in world units, before the Transform's scale.
    float size = 1;
    /// Which point of the text sits on the Transform's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// UI pixels at the screen's top and bottom that the text keeps clear of (the rows of a
    /// HUD): it is moved, and made smaller where it would not fit, to lie between them.
    float clearTop = 0;
    float clearBottom = 0;
    /// The tallest line, as a share of the room between those edges.
    float maxShare = 1;
};

/// Where a world text is drawn, in UI pixels (origin bottom-left, y up).
struct WorldTextSpot {
    /// The box the text is aligned in: `line` × 1.15 high, its anchor point at `at`.
    Vec2 at;
    float line = 0;
    /// The box's lower and upper edge.
    float bottom = 0, top = 0;
};

/// Places `text` whose anchor projects to `projected` (UI pixels) with lines `lineUi` high on a
/// screen `screen` UI pixels large: kept between its clear edges and no taller than its share
/// of the room there.
WorldTextSpot PlaceWorldText(const WorldText& text, Vec2 projected, float lineUi, Vec2 screen);

}  // namespace Platform
