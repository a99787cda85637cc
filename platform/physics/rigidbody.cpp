/*
 * Gives access to a body's motion whether or not it is being simulated. While record_ is null,
 * velocities are held in members and placement goes to the transform; once it is set, calls act on
 * the Bullet body. Velocity and force calls run Sync first, so that they see the current settings
 * rather than those of the last step.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/engine.h"

namespace Platform {

using namespace PhysicsDetail;

// Velocities, pending moves and record_ keep their default values, so a copy starts at rest and
// outside the simulation.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      freezeRotation(other.freezeRotation) {}

void Rigidbody::OnEnable() {
    GetEngine().System<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = GetEngine().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

void Rigidbody::Sync() const {
    // A record is taken to imply that the physics world exists, so the lookup is not checked here,
    // unlike in OnDisable.
    if (record_) GetEngine().FindSystem<PhysicsWorld>()->impl_->ApplySettings(*record_);
}

Vec3 Rigidbody::Velocity() const {
    // Reading zero while kinematic does not erase velocity_; the stored value shows again if the
    // flag is cleared before the body joins.
    if (!record_) return isKinematic ? Vec3{} : velocity_;
    Sync();
    if (record_->applied.kinematic) return {};
    return FromBt(record_->rigid->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (!record_) {
        velocity_ = velocity;
        return;
    }
    Sync();
    if (record_->applied.kinematic) return;
    record_->rigid->setLinearVelocity(ToBt(velocity));
}

Vec3 Rigidbody::AngularVelocity() const {
    if (!record_) return isKinematic ? Vec3{} : angularVelocity_;
    Sync();
    if (record_->applied.kinematic) return {};
    return FromBt(record_->rigid->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    if (!record_) {
        angularVelocity_ = radiansPerSecond;
        return;
    }
    Sync();
    // Reads the applied settings, which Sync has just brought in line with the public fields.
    if (record_->applied.kinematic || record_->applied.freezeRotation) return;
    record_->rigid->setAngularVelocity(ToBt(radiansPerSecond));
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!record_) {
        // Not simulated yet: only the instant changes can be kept for later.
        float m = mass > 0 ? mass : 1e-7f;
        // An impulse of 10 on a mass of 2 adds 5 to the velocity. The small substitute mass avoids
        // dividing by zero.
        if (mode == ForceMode::Impulse) velocity_ += force / m;
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        return;
    }
    Sync();
    if (record_->applied.kinematic) return;
    btRigidBody& body = *record_->rigid;
    const float m = record_->applied.mass;
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides forces by mass, so multiplying first cancels it: 3 m/s² on 2 kg
            // becomes a force of 6 N.
            body.applyCentralForce(ToBt(force * m));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force));
            break;
    }
}

Vec3 Rigidbody::Position() const {
    if (!record_) return GetTransform().Position();
    return FromBt(record_->rigid->getWorldTransform().getOrigin());
}

Quat Rigidbody::Rotation() const {
    if (!record_) return GetTransform().Rotation();
    return FromBt(record_->rigid->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vec3 position) {
    GetTransform().SetPosition(position);
    if (!record_) return;
    // Composed again from the transform rather than taken from the argument, so it also holds the
    // current rotation and scale.
    record_->lastWorld = WorldPlacement(GetTransform());
    btTransform t = ToBt(record_->lastWorld, Vec3{});
    record_->rigid->setWorldTransform(t);
    // Bullet keeps the interpolation pose separately; left alone, it would still hold the place
    // before the teleport.
    record_->rigid->setInterpolationWorldTransform(t);
}

void Rigidbody::SetRotation(Quat rotation) {
    GetTransform().SetRotation(rotation);
    if (!record_) return;
    record_->lastWorld = WorldPlacement(GetTransform());
    btTransform t = ToBt(record_->lastWorld, Vec3{});
    record_->rigid->setWorldTransform(t);
    record_->rigid->setInterpolationWorldTransform(t);
}

// For a simulated body the target is only stored, so Position is unchanged right after the call,
// and a second call replaces the first.
void Rigidbody::MovePosition(Vec3 position) {
    if (!record_)
        GetTransform().SetPosition(position);
    else
        movePosition_ = position;
}

// Held apart from the position target, so either can be requested without the other.
void Rigidbody::MoveRotation(Quat rotation) {
    if (!record_)
        GetTransform().SetRotation(rotation);
    else
        moveRotation_ = rotation;
}

}  // namespace Platform
