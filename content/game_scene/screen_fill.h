#pragma once

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

/// Keeps a widget as large as the screen, so that a shade or a panel covers a window of any
/// shape, also after it has been resized.
class ScreenFill : public Platform::Component {
protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();

    // The widget's rectangle, found once rather than every frame.
    Platform::Handle<Platform::RectTransform> rect_;
};
