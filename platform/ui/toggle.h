#pragma once

#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace Platform {

/// An on/off switch: a click with the primary button flips it while it is interactable. Every
/// change, by the pointer or by code, calls `onValueChanged` with the new state.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(const PointerEventData& data) override;

private:
    bool isOn_ = true;
};

}  // namespace Platform
