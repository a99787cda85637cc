/*
 * Flips a switch on primary clicks and notifies listeners only when SetIsOn changes the state.
 */
#include "platform/ui/toggle.h"

namespace Platform {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace Platform
