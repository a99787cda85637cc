#pragma once

#include <limits>

#include "platform/core/quat.h"
#include "platform/scene/component.h"

/// The opponent's spin while released: a whole number of degrees about its local x per
/// physics step, redrawn at every bounce.
class IIRotate : public Platform::Component {
public:
    /// State: degrees per physics step, 0 … 4.
    float targetPosX = 0;

    /// Draws a new spin rate.
    void SetPos();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // The turn of one step, kept for the rate it was made for: a rate holds for a whole flight.
    Platform::Quat turn_;
    float turnFor_ = std::numeric_limits<float>::quiet_NaN();
};
