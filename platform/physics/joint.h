#pragma once

#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace Platform {

class Rigidbody;
namespace PhysicsDetail {
struct JointRecord;
}

/// What a joint asks of the simulation, from the subclass's fields. Angles in degrees.
struct JointSettings {
    enum class Kind { Ball, Hinge };
    Kind kind = Kind::Ball;
    /// Ball: the axis the swing limits are measured about (with axis × swingAxis the second).
    Vec3 swingAxis;
    /// Ball: turn about the main axis; swings about the two other axes.
    float lowTwist = 0, highTwist = 0, swing1 = 0, swing2 = 0;
    /// Hinge: turn about the axis within [low, high] when limited, else free.
    bool limited = false;
    float low = 0, high = 0;
    bool operator==(const JointSettings&) const = default;
};

/// Base of the joint components: ties the rigid body on its object to `connectedBody`, or to
/// the world when no connected body was ever set. The joint holds while it is enabled and both
/// bodies are simulated: destroying or disabling either body takes it out, enabling it again
/// puts it back. The placement of the two bodies when the joint is put in is its rest pose:
/// the limits are measured from there, and the connected body's anchor is the point that
/// coincides with `anchor` then. The fields are read at every physics step; a change of
/// connected body, anchor, axes or enableCollision puts the joint in anew from the current
/// placement.
class Joint : public Component {
public:
    Joint() = default;
    /// Copies the settings (a connected body inside a copied template is the copy's), not the
    /// simulation state.
    Joint(const Joint& other);

    /// The other body; unset: the world. Set but destroyed: the joint holds nothing.
    Handle<Rigidbody> connectedBody;
    /// The pivot, in the object's local units.
    Vec3 anchor;
    /// The main axis in the object's local space (twist axis of a ball joint, hinge axis).
    Vec3 axis = Vec3::Right();
    /// Whether the two bodies still collide with each other.
    bool enableCollision = false;

    /// The joint's wishes, from the subclass's fields.
    virtual JointSettings Settings() const = 0;
    /// Whether the joint is in the simulation now (it is put in at the next physics step).
    bool IsJoined() const;

protected:
    // Joining and leaving the simulation; final so that no subclass can skip it.
    void OnEnable() final;
    void OnDisable() final;

    PhysicsDetail::JointRecord* Record() const { return record_; }

private:
    friend class PhysicsWorld;
    PhysicsDetail::JointRecord* record_ = nullptr;
};

}  // namespace Platform
