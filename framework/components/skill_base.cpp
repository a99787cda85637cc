/*
 * Records the unit and the activated state before handing over to the derived skill, whose hooks
 * can therefore rely on both.
 */
#include "framework/components/skill_base.h"

namespace Vorn {

void SkillBase::Activate(Platform::SceneObject& _unit) {
    unit = Platform::Handle<Platform::SceneObject>(_unit);
    activated = true;
    ActivateSkill();
}

void SkillBase::Deactivate() {
    activated = false;
    DeactivateSkill();
}

}  // namespace Vorn
