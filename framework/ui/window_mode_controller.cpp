/*
 * Swaps panels by hiding the one at the current index and showing the requested one. Awake hides
 * the whole list first, then selects the default through ChangeCurrentMode, which the resets use
 * too.
 */
#include "framework/ui/window_mode_controller.h"

#include <string>

#include "platform/core/log.h"

void WindowModeController::Awake() {
    currentModeInd = defaultMode;
    for (auto& panel : windowModesGo)
        if (panel) panel->SetActive(false);
    ChangeCurrentMode(defaultMode);
}

void WindowModeController::OnDisable() {
    if (isNeedResetToDefaultModeOnDisable) ChangeCurrentMode(defaultMode);
}

void WindowModeController::ChangeCurrentMode(int index) {
    if (!InRange(index)) {
        Platform::Log::Error("Window mode index out of range: " + std::to_string(index));
        return;
    }
    // Awake stores defaultMode unchecked. With three panels and a default of 5, a later call for 1
    // skips the hiding and shows panel 1.
    if (InRange(currentModeInd)) SetPanelActive(currentModeInd, false);
    SetPanelActive(index, true);
    currentModeInd = index;
}

void WindowModeController::SetDefaultWindowMode() {
    ChangeCurrentMode(defaultMode);
}

bool WindowModeController::InRange(int index) const {
    return index >= 0 && index < static_cast<int>(windowModesGo.size());
}

void WindowModeController::SetPanelActive(int index, bool active) {
    if (Platform::SceneObject* panel = windowModesGo[static_cast<size_t>(index)].Get())
        panel->SetActive(active);
}
