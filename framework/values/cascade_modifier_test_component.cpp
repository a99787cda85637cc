/*
 * Awake rebuilds one cascade around the setter held in SetNewValueCM, carrying over its clean
 * value, and Start then gives four cascades a new base value and logs one result.
 */
#include "framework/values/cascade_modifier_test_component.h"

#include "framework/core/text_form.h"
#include "platform/core/log.h"

void CascadeModifierTest::Awake() {
    cascadeWithSetFunc =
        Vorn::CascadeModifier<float>(cascadeWithSetFunc.GetCleanValue(), SetNewValueCM);
}

void CascadeModifierTest::Start() {
    cascadeForbidden_Invisible.SetNewValue(10);
    cascadeFloatForbidden.SetNewValue(1);
    unforbiddenCascade.SetNewValue(2);
    Platform::Log::Info(Vorn::TextForm(unforbiddenCascade.CalculateValue() + 1));
    cascadeWithSetFunc.SetNewValue(10);
}

void CascadeModifierTest::SetNewValue(float value) {
    // An empty setter turns the call into a no-op.
    if (SetNewValueCM) SetNewValueCM(value);
}

void CascadeModifierTest::AddModifier(Vorn::CascadeModifier<float>::ModifierFunc func) {
    cascadeFloatForbidden.Add(func, 0);
}
