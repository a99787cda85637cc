/*
 * Forwards a field's new value to the slider; without a slider the value is dropped.
 */
#include "framework/ui/float_field_to_slider.h"

namespace Vorn::UI {

void FloatFieldToSlider::OnValueChanged(float value) {
    if (slider) slider->SetValue(value);
}

}  // namespace Vorn::UI
