#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vec.h"
#include "platform/physics/physics_world.h"

namespace Platform {

/// The physics of the current engine (Engine::Current()), as the game reaches it: gravity is
/// global to the running world.
class Physics {
public:
    /// The global gravity, (0, -9.81, 0) until changed.
    static Vec3 Gravity();
    /// Takes effect from the next physics step on.
    static void SetGravity(Vec3 gravity);
    /// PhysicsWorld::OverlapSphere of the current engine.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                uint32_t layerMask = kAllLayers);
};

}  // namespace Platform
