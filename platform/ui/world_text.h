#pragma once

#include <string>

#include "platform/core/color.h"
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
};

}  // namespace Platform
