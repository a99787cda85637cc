#pragma once

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

/// Launches a fighter that lands on it towards the middle, marks it flying and re-arms the
/// contact logic for the new flight; then rests 1.5 s of real time so that one landing gives
/// one launch.
class Trampoline : public Platform::Component {
public:
    /// Launch strength.
    float force = 4;
    /// Sideways bias: adds force × pivot / 6 along world x.
    float pivot = 0;
    /// State: resting after a launch; contacts are ignored.
    bool isWas = false;

protected:
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    Platform::Routine ChangeIsWasState();
};
