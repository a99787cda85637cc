/*
 * Fans one received float out to the listeners, skipping handles that test false.
 */
#include "framework/values/float_field_transmitter.h"

namespace Vorn {

void FloatFieldTransmitter::OnFieldChanged(float value) {
    for (const auto& listener : floatFieldListeners)
        if (listener) listener->OnValueChanged(value);
}

}  // namespace Vorn
