/*
 * Forwards the changes of a slider as float messages under a configurable event name, either at
 * once or when Broadcast is called.
 */
#include "framework/core/messenger_broadcast_slider.h"

#include "framework/core/messenger.h"
#include "platform/core/log.h"

namespace Vorn::UI {

void MessengerBroadcastSlider::Awake() {
    if (!slider) slider = GetComponent<Platform::Slider>();
    if (!slider) {
        Platform::Log::Error("MessengerBroadcastSlider on " + Name() + " has no slider to follow");
        return;
    }
    slider->onValueChanged.AddListener(*this, &MessengerBroadcastSlider::OnValueChanged);
}

void MessengerBroadcastSlider::OnValueChanged(float v) {
    // Stored in either activation mode, so a later Broadcast sends the latest value received.
    value = v;
    if (activationType == ActivationType::onValueChanged) Broadcast();
}

void MessengerBroadcastSlider::Broadcast() {
    Messenger<float>::Broadcast(eventName, value, messengerMode);
}

}  // namespace Vorn::UI
