#pragma once

#include "content/game_scene/scene_parts.h"

/// Each fighter's ragdoll: a hidden body of the same shape and posed joints, with plain part
/// colliders, that takes the fighter's place at a knock-out. The torso and pelvis are the
/// root's rigid body; the head, upper arms, forearms (with fists), thighs and shins (with feet)
/// are bodies of their own on ball joints (neck, shoulders, hips) and hinges (elbows, knees),
/// limited from the pose they are shown in. `RagdollLimbs` on the root resets the parts at
/// each activation and gives them the root's velocity.
void BuildRagdolls(Platform::Engine& engine, SceneParts& parts);
