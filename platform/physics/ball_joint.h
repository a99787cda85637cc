#pragma once

#include "platform/physics/joint.h"

namespace Platform {

/// A ball-and-socket joint with twist and swing limits, as a shoulder or a hip: the body turns
/// about `axis` between lowTwistLimit and highTwistLimit and swings `axis` away from its rest
/// direction by up to swing1Limit about `swingAxis` and swing2Limit about axis × swingAxis.
/// Degrees; swings are clamped to 0 … 177, twists to −177 … 177.
class BallJoint : public Joint {
public:
    /// In the object's local space; made perpendicular to `axis`.
    Vec3 swingAxis = Vec3::Up();
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;

    JointSettings Settings() const override;
};

}  // namespace Platform
