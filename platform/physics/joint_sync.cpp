#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {

// Bullet's cone grows unstable as a limit nears a half turn.
constexpr float kMaxSwing = 177;
constexpr float kMaxTwist = 177;
// The share of a pivot's drift corrected in each step.
constexpr float kErp = 0.5f;
constexpr int kIterations = 30;

btVector3 Direction(Vec3 v, const btVector3& fallback) {
    btVector3 d = ToBt(v);
    float len = d.length();
    if (!(len > 1e-6f) || !std::isfinite(len)) return fallback;
    return d / len;
}

// Columns x, y, z as a rotation.
btMatrix3x3 FromColumns(const btVector3& x, const btVector3& y, const btVector3& z) {
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// The joint's frame in its own body: x along the twist axis for a ball joint (Bullet's cone
// twist), z along the hinge axis for a hinge.
btMatrix3x3 JointBasis(const Joint& joint, const JointSettings& settings) {
    btVector3 main = Direction(joint.axis, btVector3(1, 0, 0));
    btVector3 p, q;
    btPlaneSpace1(main, p, q);
    if (settings.kind == JointSettings::Kind::Hinge) return FromColumns(p, q, main);
    btVector3 swing = ToBt(settings.swingAxis);
    swing -= main * main.dot(swing);
    swing = Direction(FromBt(swing), p);
    return FromColumns(main, swing, main.cross(swing));
}

float Clamp(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}

}  // namespace

void PhysicsWorld::Impl::SyncJoints() {
    for (auto& rec : joints) {
        JointRecord& j = *rec;
        const Joint& joint = *j.joint;
        Rigidbody* rb = joint.GetComponent<Rigidbody>();
        BodyRecord* own = rb ? rb->record_ : nullptr;
        BodyRecord* connected = nullptr;
        bool possible = own != nullptr;
        if (joint.connectedBody.IsSet()) {
            // Set but gone or off: the joint waits; it never falls back to the world.
            Rigidbody* other = joint.connectedBody.Get();
            connected = other ? other->record_ : nullptr;
            possible = possible && connected;
        }
        const bool toItself = rb && joint.connectedBody.Get() == rb;
        if (!rb || toItself) {
            if (!j.refused)
                Log::Error(
                    !rb ? "The joint of '" + joint.Name() + "' has no rigid body on its object"
                        : "The joint of '" + joint.Name() + "' is connected to its own rigid body");
            j.refused = true;
            possible = false;
        } else {
            j.refused = false;
        }

        const JointSettings wanted = joint.Settings();
        if (j.constraint &&
            (!possible || j.own != own || j.connected != connected || j.anchor != joint.anchor ||
             j.axis != joint.axis || j.enableCollision != joint.enableCollision ||
             j.settings.kind != wanted.kind || j.settings.swingAxis != wanted.swingAxis))
            RemoveConstraint(j);
        if (!j.constraint && possible) BuildJoint(j, *own, connected);
        if (j.constraint && wanted != j.settings) ApplyLimits(j);
    }
}

void PhysicsWorld::Impl::BuildJoint(JointRecord& j, BodyRecord& own, BodyRecord* connected) {
    const Joint& joint = *j.joint;
    const JointSettings wanted = joint.Settings();
    const Vec3 s = own.lastWorld.scale;
    const Vec3 pivot{joint.anchor.x * s.x, joint.anchor.y * s.y, joint.anchor.z * s.z};
    j.frameOwn = btTransform(JointBasis(joint, wanted), ToBt(pivot));
    // The connected side's frame is where the own frame is now: the current pose is the rest.
    const btTransform placed = own.rigid->getWorldTransform() * j.frameOwn;
    j.frameConnected =
        connected ? connected->rigid->getWorldTransform().inverse() * placed : placed;

    // The connected body is Bullet's A, so that angles read as the own body's turn.
    btRigidBody& a = connected ? *connected->rigid : btTypedConstraint::getFixedBody();
    btRigidBody& b = *own.rigid;
    if (wanted.kind == JointSettings::Kind::Hinge)
        j.constraint = std::make_unique<btHingeConstraint>(a, b, j.frameConnected, j.frameOwn);
    else
        j.constraint = std::make_unique<btConeTwistConstraint>(a, b, j.frameConnected, j.frameOwn);
    j.own = &own;
    j.connected = connected;
    j.anchor = joint.anchor;
    j.axis = joint.axis;
    j.enableCollision = joint.enableCollision;
    j.settings = wanted;
    // Bullet's default lets a swinging pivot drift apart by centimetres.
    if (wanted.kind == JointSettings::Kind::Hinge)
        j.constraint->setParam(BT_CONSTRAINT_ERP, kErp, -1);
    else
        for (int axis = 0; axis < 3; ++axis)
            j.constraint->setParam(BT_CONSTRAINT_ERP, kErp, axis);
    // Chains of light limbs under a heavy trunk need more passes than contacts do.
    j.constraint->setOverrideNumSolverIterations(kIterations);
    ApplyLimits(j);
    world.addConstraint(j.constraint.get(), !joint.enableCollision);
}

void PhysicsWorld::Impl::ApplyLimits(JointRecord& j) {
    const JointSettings wanted = j.joint->Settings();
    j.settings = wanted;
    if (wanted.kind == JointSettings::Kind::Hinge) {
        auto& hinge = static_cast<btHingeConstraint&>(*j.constraint);
        float low = Clamp(wanted.low, -180, 180), high = Clamp(wanted.high, -180, 180);
        if (low > high) std::swap(low, high);
        // Bullet's hinge angle is the connected body's turn against ours: the bounds swap
        // and change sign. A lower bound above the upper one leaves its hinge free.
        if (wanted.limited)
            hinge.setLimit(-high * Mathf::Deg2Rad, -low * Mathf::Deg2Rad);
        else
            hinge.setLimit(1, -1);
        return;
    }
    auto& cone = static_cast<btConeTwistConstraint&>(*j.constraint);
    float low = Clamp(wanted.lowTwist, -kMaxTwist, kMaxTwist);
    float high = Clamp(wanted.highTwist, -kMaxTwist, kMaxTwist);
    if (low > high) std::swap(low, high);
    // Bullet's twist limit is symmetric: centre it by turning the connected side's frame.
    const float middle = 0.5f * (low + high) * Mathf::Deg2Rad;
    const float half = 0.5f * (high - low) * Mathf::Deg2Rad;
    // Swing 1 turns about the frame's y (Bullet's span 2), swing 2 about its z (span 1).
    cone.setLimit(Clamp(wanted.swing2, 0, kMaxSwing) * Mathf::Deg2Rad,
                  Clamp(wanted.swing1, 0, kMaxSwing) * Mathf::Deg2Rad, half);
    cone.setFrames(j.frameConnected * btTransform(btQuaternion(btVector3(1, 0, 0), middle)),
                   j.frameOwn);
}

void PhysicsWorld::Impl::RemoveConstraint(JointRecord& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.own = nullptr;
    j.connected = nullptr;
}

void PhysicsWorld::Impl::ReleaseJoints(const BodyRecord& b) {
    for (auto& j : joints)
        if (j->constraint && (j->own == &b || j->connected == &b)) RemoveConstraint(*j);
}

}  // namespace Platform
