#pragma once

#include "platform/scene/component.h"

namespace Platform {

/// Base of the widgets the player operates (buttons, toggles, sliders). A widget that is not
/// interactable still stops the pointer (its graphic is hit) but ignores it.
class Selectable : public Component {
public:
    bool interactable = true;

    /// Interactable, active and enabled.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace Platform
