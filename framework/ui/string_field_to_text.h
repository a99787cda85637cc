#pragma once

#include <string>

#include "framework/values/string_field_listener_base.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace Vorn::UI {

/// Shows a string field on a text label after a prefix.
class StringFieldToText : public StringFieldListenerBase {
public:
    void OnValueChanged(std::string value) override;

    Platform::Handle<Platform::Text> text;
    std::string prefixText;
};

}  // namespace Vorn::UI
