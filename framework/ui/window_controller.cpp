/*
 * Turns open and back requests into changes of a window stack and calls on the IManageWindow of
 * the same object. Windows enter the name map through RegisterWindow; the start window also goes
 * straight onto the stack, while others wait until OpenWindow finds them by name. OpenWindow and
 * BackButtonEvent call each other: an empty name means back, and a top window with a
 * backWindowName turns back into an open. Both drop the handles of destroyed windows before they
 * use the stack.
 */
#include "framework/ui/window_controller.h"

#include "framework/catalogues/ui_events.h"
#include "framework/messenger/messenger.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace Vorn::UI {

// manageWindow and input_ stay unset until the copy's own Awake looks them up.
WindowController::WindowController(const WindowController& other)
    : Component(other),
      startWindowName(other.startWindowName),
      isEscapeButtonWork(other.isEscapeButtonWork) {}

void WindowController::Awake() {
    Messenger<std::string>::AddListener<&WindowController::OnOpenWindow>(UIEvents::OPEN_WINDOW,
                                                                         this);
    // Held as a Component handle, since IManageWindow is a plain interface outside the component
    // hierarchy; ManageWindow casts back to it on each use.
    manageWindow = dynamic_cast<Platform::Component*>(GetComponent<IManageWindow>());
    if (!manageWindow)
        Platform::Log::Error("No IManageWindow on the WindowController's object: " + Name());
    if (startWindowName.empty()) Platform::Log::Error("Start window is not set");
    // Made now, not at the first Update, so that a key pressed in the first frame is seen.
    input_ = &GetEngine().System<Platform::InputSystem>();
}

void WindowController::OnDestroy() {
    Messenger<std::string>::RemoveListener<&WindowController::OnOpenWindow>(UIEvents::OPEN_WINDOW,
                                                                            this);
}

void WindowController::Update() {
    if (isEscapeButtonWork && input_ && input_->GetKeyDown(Platform::KeyCode::Escape))
        BackButtonEvent();
}

IManageWindow* WindowController::ManageWindow() const {
    return dynamic_cast<IManageWindow*>(manageWindow.Get());
}

void WindowController::Open(Window& window) {
    if (IManageWindow* manager = ManageWindow()) manager->Open(window);
}

void WindowController::Close(Window& window) {
    if (IManageWindow* manager = ManageWindow()) manager->Close(window);
}

void WindowController::RegisterWindow(Window& window) {
    if (windows.contains(window.windowName)) {
        Platform::Log::Error("Try to add already existing window");
        return;
    }
    windows.emplace(window.windowName, Platform::Handle<Window>(window));
    if (window.windowName == startWindowName)
        windowStack.emplace_back(window);
    else
        window.GetObject().SetActive(false);
}

void WindowController::OnOpenWindow(std::string _windowName) {
    OpenWindow(_windowName);
}

void WindowController::ForgetDestroyedWindows() {
    std::erase_if(windowStack, [](const Platform::Handle<Window>& w) { return !w.IsAlive(); });
    std::erase_if(windows, [](const auto& entry) { return !entry.second.IsAlive(); });
}

void WindowController::OpenWindow(const std::string& name) {
    // A window destroyed by the content is no longer on the stack nor openable.
    ForgetDestroyedWindows();
    if (name.empty()) {
        BackButtonEvent();
        return;
    }
    // Before the start window has registered there is nothing to open over: the request would
    // leave the new window beneath the start window once that arrives.
    if (windowStack.empty()) {
        Platform::Log::Error("Try to open window before the start window is registered: " + name);
        return;
    }
    // Compares with the top only, so a window deeper down can be pushed again: with A, B on the
    // stack, opening A gives A, B, A.
    if (name == windowStack.back()->windowName) {
        Platform::Log::Error("Attempt to open already opened window");
        return;
    }
    auto found = windows.find(name);
    if (found == windows.end()) {
        Platform::Log::Error("Try to open unknown window: " + name);
        return;
    }
    Window& window = *found->second;
    if (window.isPopUpWindow) {
        windowStack.emplace_back(window);
        Open(window);
        return;
    }
    // Pop-ups leave the stack, but the ordinary window beneath is closed and kept: Main, Shop,
    // PopUp becomes Main, Shop, Bag when Bag opens.
    while (!windowStack.empty() && windowStack.back()->isPopUpWindow) {
        Window& popUp = *windowStack.back();
        windowStack.pop_back();
        Close(popUp);
    }
    // Only pop-ups were open (the start window itself was one): nothing beneath to close.
    if (!windowStack.empty()) Close(*windowStack.back());
    // Back from such a window is either refused or goes by name, so it does not need the entries
    // beneath.
    if (!window.isBackButtonWork || !window.backWindowName.empty()) windowStack.clear();
    windowStack.emplace_back(window);
    Open(window);
}

void WindowController::BackButtonEvent() {
    ForgetDestroyedWindows();
    if (windowStack.empty()) {
        Platform::Log::Error("Attempt to activate BackButton on empty windowStack");
        return;
    }
    Window& top = *windowStack.back();
    if (!top.isBackButtonWork) return;
    if (!top.backWindowName.empty()) {
        // This is a normal open, so the current ordinary window stays beneath: B alone with
        // backWindowName A becomes B, A if A has no back settings.
        OpenWindow(top.backWindowName);
        return;
    }
    if (windowStack.size() > 1) {
        Close(top);
        windowStack.pop_back();
        // After a pop-up this window was still open, so an IManageWindow must accept Open for a
        // window already showing.
        Open(*windowStack.back());
        return;
    }
    Platform::Log::Error("Attempt to close startWindow");
}

}  // namespace Vorn::UI
