#pragma once

namespace Vorn::UI {

class Window;

/// How a WindowController shows and hides its windows; found on the controller's own object.
/// Called by the controller only.
class IManageWindow {
public:
    virtual ~IManageWindow() = default;
    /// Makes `_window` appear.
    virtual void Open(Window& _window) = 0;
    /// Makes `_window` disappear.
    virtual void Close(Window& _window) = 0;
};

}  // namespace Vorn::UI
