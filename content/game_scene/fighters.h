#pragma once

#include "content/game_scene/scene_parts.h"

/// The two fighters "Player" (tagged "Player") and "IICharacter": a rigid body with the torso
/// box and the trampoline capsule on the root, the jointed body with its strength-named part
/// colliders, the BaseCharacter, and the player's boxer and ninja looks. The opponent spins.
void BuildFighters(Platform::Engine& engine, SceneParts& parts);

/// A skin's look over a body: the boxer's gloves on its fists, the ninja's hood on its head
/// (with its own renderer of the mask's and the band's materials), all hidden.
struct SkinLooks {
    std::vector<Platform::SceneObject*> boxer;
    Platform::MeshRenderer* ninjaHead = nullptr;
    Platform::SceneObject* ninja = nullptr;
};
SkinLooks BuildSkinLooks(Platform::Engine& engine, const BodyModel& body,
                         const SceneMaterials& materials);

/// Sets the fighters' references to the rest of the scene (ragdolls, dance model, effects, UI).
void WireFighters(SceneParts& parts);
