#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

/// A marker that falls and bounces on the ground: shows routines, scheduled calls and time in
/// the log.
class DemoBouncer : public Platform::Component {
public:
    DemoBouncer();

    int Bounces() const { return bounces_; }

protected:
    void Start() override;
    void Update() override;

private:
    Platform::Routine Bounce();
    void Report();

    Platform::Vec3 velocity_;
    int bounces_ = 0;
};
