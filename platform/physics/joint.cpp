/*
 * Enters a joint into the physics world on enable and withdraws it on disable.
 */
#include "platform/physics/joint.h"

#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace Platform {

Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      enableCollision(other.enableCollision) {}

// A record alone is not enough: it stays without a constraint while a needed body is missing.
bool Joint::IsJoined() const {
    return record_ && record_->constraint;
}

void Joint::OnEnable() {
    GetEngine().System<PhysicsWorld>().Add(*this);
}

void Joint::OnDisable() {
    if (auto* world = GetEngine().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace Platform
