/*
 * Supplies a hinge's limits to the joint sync and reads its angle back.
 */
#include "platform/physics/hinge_joint.h"

#include "platform/core/mathf.h"
#include "platform/physics/physics_records.h"

namespace Platform {

JointSettings HingeJoint::Settings() const {
    JointSettings s;
    s.kind = JointSettings::Kind::Hinge;
    s.limited = useLimits;
    s.low = minLimit;
    s.high = maxLimit;
    return s;
}

float HingeJoint::Angle() const {
    // Guards the dereference below; the cast itself holds because Settings always asks for a
    // hinge.
    if (!IsJoined()) return 0;
    auto& hinge = static_cast<btHingeConstraint&>(*Record()->constraint);
    // Bullet measures the connected body's turn against ours.
    return -hinge.getHingeAngle() * Mathf::Rad2Deg;
}

}  // namespace Platform
