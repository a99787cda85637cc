#pragma once

#include "platform/physics/joint.h"

namespace Platform {

/// A hinge about `axis` through `anchor`, as an elbow or a knee: with useLimits the body turns
/// only between minLimit and maxLimit degrees from its rest pose, measured right-handed about
/// `axis` (the object's turn relative to the connected body); without, it turns freely.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minLimit = -90;
    float maxLimit = 90;

    /// The object's turn about the axis from the rest pose, degrees in (−180, 180]; 0 while
    /// the joint is not in the simulation.
    float Angle() const;

    JointSettings Settings() const override;
};

}  // namespace Platform
