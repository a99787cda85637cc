#pragma once

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/ui/layout_setting.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

/// A widget that draws something in its RectTransform (added on creation when missing). Only
/// graphics under a Canvas are drawn and hit by the pointer.
class Graphic : public Component {
public:
    /// Tint in [0, 1] per channel; a transparent graphic is still hit by the pointer.
    Color color = Color::White();
    /// Whether the pointer hits it; one that is not lets events through to what lies beneath.
    LayoutSetting<bool> raycastTarget = true;

    Graphic() { MarkLayoutPart(); }

    /// Its rectangle; null only before creation on an object without one.
    RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }

protected:
    void Awake() override;
};

}  // namespace Platform
