/*
 * Copies a ball joint's swing axis and its twist and swing limits, unclamped, into a JointSettings
 * value.
 */
#include "platform/physics/ball_joint.h"

namespace Platform {

JointSettings BallJoint::Settings() const {
    JointSettings s;
    s.kind = JointSettings::Kind::Ball;
    s.swingAxis = swingAxis;
    s.lowTwist = lowTwistLimit;
    s.highTwist = highTwistLimit;
    s.swing1 = swing1Limit;
    s.swing2 = swing2Limit;
    return s;
}

}  // namespace Platform
