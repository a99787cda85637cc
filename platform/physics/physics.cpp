/*
 * Each call looks up the current engine's PhysicsWorld afresh and forwards to it, so nothing is
 * held here when the current engine changes.
 */
#include "platform/physics/physics.h"

#include "platform/scene/engine.h"

namespace Platform {

Vec3 Physics::Gravity() {
    return Engine::Current().System<PhysicsWorld>().Gravity();
}

void Physics::SetGravity(Vec3 gravity) {
    Engine::Current().System<PhysicsWorld>().SetGravity(gravity);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask) {
    return Engine::Current().System<PhysicsWorld>().OverlapSphere(center, radius, layerMask);
}

}  // namespace Platform
