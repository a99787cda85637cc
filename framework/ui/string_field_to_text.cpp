/*
 * Rewrites the whole label on each change; without a label the value is dropped.
 */
#include "framework/ui/string_field_to_text.h"

namespace Vorn::UI {

void StringFieldToText::OnValueChanged(std::string value) {
    if (text) text->text = prefixText + value;
}

}  // namespace Vorn::UI
