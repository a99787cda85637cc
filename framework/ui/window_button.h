#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"

namespace Vorn::UI {

/// A button that asks for a window by name: a click broadcasts UIEvents::OPEN_WINDOW with
/// windowName in the messenger's default mode, which requires a listener. An empty name is the
/// back action. A click while no controller listens is logged as the messenger's error.
class WindowButton : public Platform::Component {
public:
    /// The window to open; empty: go back.
    std::string windowName;
    /// The button on the same object (found on creation).
    Platform::Handle<Platform::Button> button;

    WindowButton() = default;
    WindowButton(const WindowButton& other);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenWindow();

    Platform::ListenerId clickListener_ = 0;
};

}  // namespace Vorn::UI
