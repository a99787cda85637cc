/*
 * Plays a named clip on the Animation found on the window's object, activating the object first
 * when opening.
 */
#include "framework/ui/animation_manage_window.h"

#include "framework/ui/window.h"
#include "platform/animation/animation.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace Vorn::UI {

namespace {
bool PlayOn(Window& window, const std::string& clip) {
    // A window without a player and a clip that does not start both give false, so the callers log
    // one error for either.
    Platform::Animation* player = window.GetComponent<Platform::Animation>();
    return player && player->Play(clip);
}
}  // namespace

void AnimationManageWindow::Open(Window& _window) {
    _window.GetObject().SetActive(true);
    if (!PlayOn(_window, openWindowAnimationName))
        Platform::Log::Error("Open window animation error");
}

void AnimationManageWindow::Close(Window& _window) {
    if (!PlayOn(_window, closeWindowAnimationName))
        Platform::Log::Error("Close window animation error");
}

}  // namespace Vorn::UI
