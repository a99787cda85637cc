/*
 * Enters a collider into the physics world on enable and withdraws it on disable.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace Platform {

// `record_` stays null: the copy gets no share in the original's simulation record.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    GetEngine().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (auto* world = GetEngine().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace Platform
