#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace Vorn {

/// An ability: a component on its own small object that changes a unit from its activation
/// until its deactivation. An AbilityController spawns, places and activates it.
class AbilityBase : public Platform::Component {
public:
    enum class AbilityInteractionType : int32_t {
        /// Replaces an earlier ability of the same name on the same unit.
        single = 0,
        /// Stacks with earlier ones.
        plural = 1,
    };

    AbilityInteractionType abilityInteractionType = AbilityInteractionType::single;

    /// Starts working on `_unit`.
    virtual void Activate(Platform::SceneObject& _unit) = 0;
    virtual void Deactivate() = 0;
    AbilityInteractionType GetAbilityInteractionType() const { return abilityInteractionType; }
    /// Whether it works on a unit: from its activation to its deactivation. The controller
    /// keeps it for every ability it activates and deactivates, so that an ability on this base
    /// alone is known to be at work too; BonusBase and SkillBase keep it for their own calls.
    bool IsActivated() const { return activated; }

protected:
    bool activated = false;

private:
    friend class AbilityController;
};

}  // namespace Vorn
