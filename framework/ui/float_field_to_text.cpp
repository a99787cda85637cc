/*
 * Rebuilds the whole label on each change; without a label it does nothing.
 */
#include "framework/ui/float_field_to_text.h"

#include "framework/core/number_format.h"

namespace Vorn::UI {

void FloatFieldToText::OnValueChanged(float value) {
    if (text) text->text = prefixText + FormatNumber(value, format) + postfixText;
}

}  // namespace Vorn::UI
