#pragma once

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace Platform {

/// A text label in its rectangle, drawn in `color`.
class Text : public Graphic {
public:
    std::string text;
    /// Height of a line in pixels.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace Platform
