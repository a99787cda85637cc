#pragma once

#include "platform/animation/animation.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/world_text.h"

/// The floating damage number over a fighter.
class Shottext : public Platform::Component {
public:
    Platform::Handle<Platform::WorldText> text;
    /// Holds the pop-up clip.
    Platform::Handle<Platform::Animation> anim;

    /// Shows "-" and the number, and plays the pop-up.
    void textChange(int damage);
    /// Hides the text's own object (called by the pop-up's content when it ends).
    void destroy();
};
