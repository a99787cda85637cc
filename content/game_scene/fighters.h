#pragma once

#include "content/game_scene/scene_parts.h"

/// The two fighters "Player" (tagged "Player") and "IICharacter": a rigid body with the torso
/// box and the trampoline capsule on the root, the jointed body with its strength-named part
/// colliders, the BaseCharacter, and the player's boxer and ninja looks. The opponent spins.
void BuildFighters(Platform::Engine& engine, SceneParts& parts);

/// Sets the fighters' references to the rest of the scene (ragdolls, dance model, effects, UI).
void WireFighters(SceneParts& parts);
