#pragma once

#include <optional>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace Platform {

namespace PhysicsDetail {
struct BodyRecord;
}

/// How AddForce changes a body's motion.
enum class ForceMode {
    /// A force in newtons, applied over the next physics step.
    Force,
    /// An acceleration in m/s², applied over the next physics step whatever the mass.
    Acceleration,
    /// An instant change of momentum: velocity change = impulse / mass.
    Impulse,
    /// An instant change of velocity whatever the mass.
    VelocityChange,
};

/// A rigid body: moves its object under gravity, forces and contacts. Its body is made of the
/// colliders of its object and of the children without a rigid body of their own (see
/// Collider). While kinematic the body is moved only by the scene graph (or MovePosition /
/// MoveRotation) and reads a velocity of zero. The object's static flag is a mark for content
/// and changes nothing here.
/// The fields are read before every physics step and by every call below, so they may be
/// changed at any time; switching kinematic on or off keeps the body where it is.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    /// Copies the settings, not the simulation state.
    Rigidbody(const Rigidbody& other);

    /// Kilograms; values at or below zero are refused with an error and read as 1e-7.
    float mass = 1;
    /// Fraction of the linear velocity lost per second, 0 … 1.
    float drag = 0;
    /// Fraction of the angular velocity lost per second, 0 … 1.
    float angularDrag = 0.05f;
    /// Whether the global gravity acts on this body.
    bool useGravity = true;
    /// Moved only by the scene graph and MovePosition / MoveRotation, pushing what it meets.
    bool isKinematic = false;
    /// Keeps contacts and torques from turning the body; its rotation still follows the scene
    /// graph and MoveRotation.
    bool freezeRotation = false;

    /// World velocity in m/s; zero while kinematic.
    Vec3 Velocity() const;
    /// Ignored while kinematic.
    void SetVelocity(Vec3 velocity);
    /// World angular velocity in radians per second; zero while kinematic.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);
    /// Pushes the body; ignored while kinematic. While the body is not simulated
    /// (disabled or inactive) only the instant modes are kept, for when it is again.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    /// The body's world position and rotation (its object's placement after the last step).
    Vec3 Position() const;
    Quat Rotation() const;
    /// Teleports the body and its object now.
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    /// Moves the body to `position` in the next physics step. A kinematic body carries along
    /// what it meets on the way; a dynamic body is placed there keeping its velocity.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

protected:
    // Joining and leaving the simulation; final so that no subclass can skip it.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    /// Brings the simulated body in line with the fields above.
    void Sync() const;

    PhysicsDetail::BodyRecord* record_ = nullptr;
    // Motion set before the body joined the world, handed over when it does.
    Vec3 velocity_;
    Vec3 angularVelocity_;
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
};

}  // namespace Platform
