#include "framework/ui/messenger_broadcast_slider.h"

#include "framework/messenger/messenger.h"
#include "platform/core/log.h"

namespace Vorn::UI {

void MessengerBroadcastSlider::Awake() {
    if (!slider) slider = GetComponent<Platform::Slider>();
    if (!slider) {
        Platform::Log::Error("MessengerBroadcastSlider on " + Name() + " has no slider to follow");
        return;
    }
    // A run-time listener: a member listener would be copied along with a live template's
    // slider, and the copy's own registration would then send every change twice.
    slider->onValueChanged.AddListener(
        [self = Platform::Handle<MessengerBroadcastSlider>(this)](float v) {
            if (self) self->OnValueChanged(v);
        });
}

void MessengerBroadcastSlider::OnValueChanged(float v) {
    value = v;
    if (activationType == ActivationType::onValueChanged) Broadcast();
}

void MessengerBroadcastSlider::Broadcast() {
    Messenger<float>::Broadcast(eventName, value, messengerMode);
}

}  // namespace Vorn::UI
