#pragma once

#include <cstdint>

#include "framework/messenger/messenger_broadcast_base.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"

namespace Vorn::UI {

/// Broadcasts `eventName` with the slider's last value (float): at once on every change of
/// the slider (`onValueChanged`), or on the next SendEvent (`manual`).
class MessengerBroadcastSlider : public MessengerBroadcastBase {
public:
    enum class ActivationType : int32_t { onValueChanged = 0, manual = 1 };

    /// Stores `v`; broadcasts it at once in `onValueChanged` mode.
    void OnValueChanged(float v);

    /// The slider followed; when not set, the one on the same object is taken on creation.
    Platform::Handle<Platform::Slider> slider;
    ActivationType activationType = ActivationType::onValueChanged;
    float value = 0;

protected:
    void Awake() override;
    void Broadcast() override;
};

}  // namespace Vorn::UI
