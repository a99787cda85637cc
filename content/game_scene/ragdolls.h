#pragma once

#include "content/game_scene/scene_parts.h"

/// Each fighter's ragdoll: a hidden body of the same shape and joints, with plain part
/// colliders and a rigid body on its root, that takes the fighter's place at a knock-out.
void BuildRagdolls(Platform::Engine& engine, SceneParts& parts);
