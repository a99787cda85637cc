#pragma once

#include "framework/components/ability_base.h"
#include "platform/core/object.h"

namespace Vorn {

/// An ability without a duration: it works on its unit until deactivated; deactivation leaves
/// its object in place.
class SkillBase : public AbilityBase {
public:
    void Activate(Platform::SceneObject& _unit) override;
    void Deactivate() override;

protected:
    virtual void ActivateSkill() = 0;
    virtual void DeactivateSkill() = 0;

    Platform::Handle<Platform::SceneObject> unit;
};

}  // namespace Vorn
