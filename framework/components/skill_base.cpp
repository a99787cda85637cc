#include "framework/components/skill_base.h"

namespace Vorn {

void SkillBase::Activate(Platform::SceneObject& _unit) {
    unit = Platform::Handle<Platform::SceneObject>(_unit);
    ActivateSkill();
}

void SkillBase::Deactivate() {
    DeactivateSkill();
}

}  // namespace Vorn
