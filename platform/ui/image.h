#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace Platform {

/// A picture stretched over its rectangle: a named sprite tinted by `color`, or a plain
/// rectangle of `color` when no sprite is named. A panel is an object with an Image (its
/// background) whose children are the panel's widgets.
class Image : public Graphic {
public:
    /// Name of the sprite the front end draws; empty for a plain colour.
    std::string sprite;
};

}  // namespace Platform
