#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn::UI {

class WindowController;

/// A named panel of a menu. On creation it registers with the WindowController found three
/// levels up the hierarchy (its parent's parent's parent, or an active descendant of that), which
/// deactivates every window but the start window. Leave windows active in the scene content.
class Window : public Platform::Component {
public:
    /// The name by which the window is opened; unique within its controller. Empty: the object's
    /// name is used, with an error.
    std::string windowName;
    /// Whether the back action works while this window is on top.
    bool isBackButtonWork = true;
    /// When set, the back action opens this window by name instead of the window beneath.
    std::string backWindowName;
    /// A pop-up opens over the current window without closing it.
    bool isPopUpWindow = false;
    /// The controller it registered with (set on creation).
    Platform::Handle<WindowController> windowController;

protected:
    void Awake() override;
};

}  // namespace Vorn::UI
