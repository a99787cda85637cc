/*
 * Spawns abilities through the pool manager, places them and hands them the unit this component
 * sits on. Awake makes the holder and then runs the starting templates through the same
 * ActivateAbility that other callers use. The activated flag, kept here on each start and stop,
 * decides which earlier ability a new single one replaces.
 */
#include "framework/components/ability_controller.h"

#include "framework/core/type_name.h"
#include "framework/pool/pool_manager.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Vorn {

using Platform::SceneObject;

// abilityParent stays empty until the copy's Awake: sharing it would hang the copy's abilities
// under the original unit.
AbilityController::AbilityController(const AbilityController& other)
    : Component(other), startedAbilitiesTemplates(other.startedAbilitiesTemplates) {}

void AbilityController::Awake() {
    SceneObject& holder = GetEngine().CreateObject("AbilityParent", &GetObject());
    holder.GetTransform().SetLocalPosition({0, 0, 0});
    holder.GetTransform().SetLocalRotation(Platform::Quat::Identity());
    abilityParent = Platform::Handle<SceneObject>(holder);
    // A copy: an ability activated here may change the list.
    const auto templates = startedAbilitiesTemplates;
    // Runs after abilityParent is set, since ActivateAbility reads it; templates that resolve to
    // null are skipped.
    for (const auto& t : templates)
        if (AbilityBase* ability = t.Get()) ActivateAbility(ability->GetObject());
}

AbilityBase* AbilityController::ActivateAbility(const SceneObject& abilityTemplate,
                                                bool isSetParentToAbility) {
    PoolManager* pool = PoolManager::instance.Get();
    if (!pool) {
        Platform::Log::Error("Can't activate ability " + abilityTemplate.Name() +
                             ": there is no PoolManager");
        return nullptr;
    }
    SceneObject* spawned =
        pool->Instantiate(abilityTemplate, Platform::Vec3::Zero(), Platform::Quat::Identity(), true,
                          PoolManager::PoolManagerMode::defaultPoolManagerMode);
    if (!spawned) return nullptr;
    SceneObject* holder = abilityParent.Get();
    if (isSetParentToAbility && holder)
        spawned->GetTransform().SetParent(&holder->GetTransform(), true);
    // Set after the parent, because local coordinates count from the parent the object has now:
    // under the holder this is the holder's origin, at the scene root it is the world origin.
    spawned->GetTransform().SetLocalPosition({0, 0, 0});
    spawned->GetTransform().SetLocalRotation(Platform::Quat::Identity());

    AbilityBase* ability = spawned->GetComponent<AbilityBase>();
    if (!ability) {
        Platform::Log::Error("Can't find component AbilityBase in " + spawned->Name());
        return nullptr;
    }
    // The search covers only the holder's children, so an earlier ability left at the scene root
    // is not replaced, while a new one spawned there still replaces a match under the holder.
    if (ability->GetAbilityInteractionType() == AbilityBase::AbilityInteractionType::single &&
        holder) {
        // A copy replaced earlier stays a child until the end of the frame (a skill for good),
        // so only one still at work is the copy to replace.
        for (Platform::Transform* child : holder->GetTransform().Children()) {
            SceneObject& older = child->GetObject();
            if (&older == spawned || older.Name() != spawned->Name()) continue;
            AbilityBase* replaced = older.GetComponent<AbilityBase>();
            if (!replaced || !replaced->IsActivated()) continue;
            replaced->Deactivate();
            replaced->activated = false;
            break;
        }
    }
    // Marked first: an activation that ends the ability at once (a bonus can) clears it again.
    ability->activated = true;
    ability->Activate(GetObject());
    // The ability may already have ended itself during Activate; IsActivated tells.
    return ability;
}

void AbilityController::DeactivateAbility(AbilityBase& ability) {
    ability.Deactivate();
    ability.activated = false;
    GetEngine().Destroy(ability.GetObject());
}

}  // namespace Vorn
