#pragma once

#include <cstdint>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace Platform {

/// Shakes its object (put it on the camera, or on a child of a moving rig) by offsetting the
/// local position and rotation. Stress adds to a trauma level in [0, 1] that decays steadily;
/// the shake grows with trauma squared, so small knocks stay subtle and a stress of 1 is hard.
/// Offsets follow smooth noise of the scaled time, the same for the same seed. The object's
/// local placement when a shake begins is where it returns when trauma reaches 0.
class CameraShaker : public Component {
public:
    /// Largest position offset per axis, in local units, at full trauma.
    Vec3 maximumTranslation{0.3f, 0.3f, 0.3f};
    /// Largest angle per axis, in degrees, at full trauma.
    Vec3 maximumAngle{4, 4, 2};
    /// How fast the noise varies, in samples per second.
    float frequency = 25;
    /// Shake = trauma ^ exponent.
    float exponent = 2;
    /// Trauma lost per second.
    float recoverySpeed = 1.5f;
    uint32_t seed = 0;

    /// trauma = min(1, trauma + stress), and never below 0.
    void AddStress(float stress);
    float Trauma() const { return trauma_; }
    /// trauma ^ exponent.
    float Shake() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Rest();

    float trauma_ = 0;
    double noiseTime_ = 0;
    bool shaking_ = false;
    Vec3 restPosition_;
    Quat restRotation_;
};

}  // namespace Platform
