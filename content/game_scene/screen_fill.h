#pragma once

#include "platform/scene/component.h"

/// Keeps a widget as large as the screen, so that a shade or a panel covers a window of any
/// shape, also after it has been resized.
class ScreenFill : public Platform::Component {
protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
