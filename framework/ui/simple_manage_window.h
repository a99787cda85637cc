#pragma once

#include "framework/ui/i_manage_window.h"
#include "platform/scene/component.h"

namespace Vorn::UI {

/// Shows a window by activating its object and hides it by deactivating it.
class SimpleManageWindow : public Platform::Component, public IManageWindow {
public:
    void Open(Window& _window) override;
    void Close(Window& _window) override;
};

}  // namespace Vorn::UI
