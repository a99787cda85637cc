#pragma once

#include "platform/scene/component.h"

/// A debug window of the immediate-mode GUI: the frame count and a toggle.
class ShowcaseDebugWindow : public Platform::Component {
public:
    bool flag = true;

protected:
    void OnGUI() override;
};
