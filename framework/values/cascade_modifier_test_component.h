#pragma once

#include "framework/values/cascade_modifier.h"
#include "framework/values/cascade_modifiers.h"
#include "platform/scene/component.h"

/// Exercises the cascades in a scene: belongs to no feature. When it first runs it tries to
/// change the base value of each cascade (the forbidden ones log the refusal) and logs the
/// allowed one's value plus 1.
class CascadeModifierTest : public Platform::Component {
public:
    /// Changes `cascadeWithSetFunc` through the setter kept for it.
    void SetNewValue(float value);
    /// Adds `func` to `cascadeFloatForbidden` with priority 0.
    void AddModifier(Vorn::CascadeModifier<float>::ModifierFunc func);

    Vorn::CascadeModifier<float> cascadeForbidden_Invisible{1.0f, false};
    Vorn::CascadeModifierFloat cascadeFloatForbidden{false};
    Vorn::CascadeModifier<float> unforbiddenCascade{12.0f, true};
    Vorn::CascadeModifier<float> cascadeWithSetFunc{false};
    Vorn::CascadeModifierSceneObject CascadeModifierSceneObject{false};

protected:
    void Awake() override;
    void Start() override;

private:
    Vorn::CascadeModifier<float>::Setter SetNewValueCM;
};
