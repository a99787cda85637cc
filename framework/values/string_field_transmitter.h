#pragma once

#include <string>
#include <vector>

#include "framework/values/field_transmitter_base.h"
#include "framework/values/string_field_listener_base.h"
#include "platform/core/object.h"

namespace Vorn {

/// Hands each string received to its listeners, in array order.
class StringFieldTransmitter : public FieldTransmitterBase<std::string> {
public:
    /// Calls OnValueChanged on every listener that is still there.
    void OnFieldChanged(std::string value) override;

    std::vector<Platform::Handle<StringFieldListenerBase>> stringFieldListeners;
};

}  // namespace Vorn
