#pragma once

#include <string>

#include "framework/values/float_field_listener_base.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace Vorn::UI {

/// Shows a float field on a text label: prefix, the value formatted with `format` (see
/// FormatNumber; empty gives the shortest general form), postfix.
class FloatFieldToText : public FloatFieldListenerBase {
public:
    void OnValueChanged(float value) override;

    Platform::Handle<Platform::Text> text;
    std::string prefixText;
    std::string postfixText;
    std::string format;
};

}  // namespace Vorn::UI
