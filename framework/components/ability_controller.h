#pragma once

#include <vector>

#include "framework/components/ability_base.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Vorn {

/// Gives abilities to the unit it sits on: spawns them from templates through the legacy pool
/// manager (whose instance must exist), hangs them under the holder "AbilityParent" and
/// activates them on the unit. A `single` ability replaces the first same-named one under the
/// holder that is still activated, whatever base it derives from.
class AbilityController : public Platform::Component {
public:
    /// Activated, in order, on creation.
    std::vector<Platform::Handle<AbilityBase>> startedAbilitiesTemplates;

    AbilityController() = default;
    /// Copies the templates; the copy makes a holder of its own.
    AbilityController(const AbilityController& other);

    /// Spawns `abilityTemplate` (under the holder when `isSetParentToAbility`, else at the
    /// scene root), places it at its parent's origin and activates its AbilityBase on this
    /// unit. Returns the ability, or null (with an error) when none could be made.
    AbilityBase* ActivateAbility(const Platform::SceneObject& abilityTemplate,
                                 bool isSetParentToAbility = true);
    /// Deactivates `ability` and destroys its object.
    void DeactivateAbility(AbilityBase& ability);

    /// The holder of the abilities; absent before creation.
    Platform::SceneObject* AbilityParent() const { return abilityParent.Get(); }

protected:
    void Awake() override;

private:
    Platform::Handle<Platform::SceneObject> abilityParent;
};

}  // namespace Vorn
