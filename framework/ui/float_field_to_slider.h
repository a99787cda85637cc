#pragma once

#include "framework/values/float_field_listener_base.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"

namespace Vorn::UI {

/// Shows a float field on a slider.
class FloatFieldToSlider : public FloatFieldListenerBase {
public:
    /// Sets the slider's value (which notifies the slider's own listeners).
    void OnValueChanged(float value) override;

    Platform::Handle<Platform::Slider> slider;
};

}  // namespace Vorn::UI
