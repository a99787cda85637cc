#pragma once

#include <string>

#include "framework/ui/i_manage_window.h"
#include "platform/scene/component.h"

namespace Vorn::UI {

/// Shows and hides a window by playing a clip on the animation player of the window's object;
/// the clips make the window appear and disappear. A window that is inactive (as every window
/// but the start window is after registering) is activated before its open clip, which could
/// not play otherwise; closing never deactivates it.
class AnimationManageWindow : public Platform::Component, public IManageWindow {
public:
    /// The clip played to hide a window.
    std::string closeWindowAnimationName = "CloseWindow_animation";
    /// The clip played to show a window.
    std::string openWindowAnimationName = "OpenWindow_animation";

    /// Plays the open clip; logs "Open window animation error" when it was not played.
    void Open(Window& _window) override;
    /// Plays the close clip; logs "Close window animation error" when it was not played.
    void Close(Window& _window) override;
};

}  // namespace Vorn::UI
