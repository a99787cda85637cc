#pragma once

#include <vector>

#include "framework/values/field_transmitter_base.h"
#include "framework/values/float_field_listener_base.h"
#include "platform/core/object.h"

namespace Vorn {

/// Hands each float received to its listeners, in array order.
class FloatFieldTransmitter : public FieldTransmitterBase<float> {
public:
    /// Calls OnValueChanged on every listener that is still there.
    void OnFieldChanged(float value) override;

    std::vector<Platform::Handle<FloatFieldListenerBase>> floatFieldListeners;
};

}  // namespace Vorn
