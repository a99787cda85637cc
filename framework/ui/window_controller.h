#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/i_manage_window.h"
#include "framework/ui/window.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Platform {
class InputSystem;
}

namespace Vorn::UI {

/// Keeps the windows of one menu by name and a stack of the open ones, and answers two
/// requests: open a window by name (the messenger event UIEvents::OPEN_WINDOW with the name as
/// its std::string argument) and go back (BackButtonEvent, or the Escape key). Showing and hiding
/// is left to the IManageWindow on the controller's own object.
///
/// Ordinary windows replace the window on top, which stays on the stack beneath them; pop-ups
/// lie over it and leave it open. A window whose back action is off, or that names its own back
/// window, clears the history when it opens. The start window forms the bottom of the stack.
///
/// Windows may register before the controller's own creation step: the map and the stack exist
/// from construction. A copy starts with neither windows nor stack.
class WindowController : public Platform::Component {
public:
    /// The name by which a warning window is found.
    static constexpr std::string_view warningWindowName = "Warning";
    /// The name by which a warning window's text label is found.
    static constexpr std::string_view warningTextLabelName = "WarningText_TextLabel";

    /// The window open when the menu starts; the bottom of the stack.
    std::string startWindowName = "MainMenu";
    /// Whether the Escape key triggers the back action.
    bool isEscapeButtonWork = true;

    WindowController() = default;
    WindowController(const WindowController& other);

    /// Called by each window on its creation: adds it under its name, pushes the start window
    /// (leaving its active state alone) and deactivates every other.
    void RegisterWindow(Window& window);
    /// The listener of UIEvents::OPEN_WINDOW: opens the named window; an empty name goes back.
    void OnOpenWindow(std::string _windowName);
    /// The back action: closes the window on top and reopens the one beneath, or opens the top
    /// window's backWindowName. Bound to back buttons in the scene content.
    void BackButtonEvent();

    /// The IManageWindow found on this object on creation, or null.
    IManageWindow* ManageWindow() const;
    /// The registered windows by name.
    const std::map<std::string, Platform::Handle<Window>, std::less<>>& Windows() const {
        return windows;
    }
    /// The open windows, bottom first; back() is the window in front.
    const std::vector<Platform::Handle<Window>>& WindowStack() const { return windowStack; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ForgetDestroyedWindows();
    void OpenWindow(const std::string& name);
    void Open(Window& window);
    void Close(Window& window);

    Platform::Handle<Platform::Component> manageWindow;
    std::map<std::string, Platform::Handle<Window>, std::less<>> windows;
    std::vector<Platform::Handle<Window>> windowStack;
    Platform::InputSystem* input_ = nullptr;  // the engine's, which outlives every component
};

}  // namespace Vorn::UI
