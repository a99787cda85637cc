/*
 * Passes one received string to each listener whose handle still tests true.
 */
#include "framework/values/string_field_transmitter.h"

namespace Vorn {

void StringFieldTransmitter::OnFieldChanged(std::string value) {
    for (const auto& listener : stringFieldListeners)
        if (listener) listener->OnValueChanged(value);
}

}  // namespace Vorn
