#pragma once

#include "game/fight/base_character.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

/// Lifts a fighter that has come to rest on a bed a little, so that it lands once more (its
/// flying flag set or not). A
/// landing that falls in a trampoline's rest after a launch is ignored, and a body lying on the
/// bed never touches it anew: without this the fighter would lie there until the level ends.
class LandingRetry : public Platform::Component {
public:
    Platform::Handle<BaseCharacter> fighter;
    /// Physics steps at rest before the lift.
    int restSteps = 10;
    float lift = 0.25f;

protected:
    void FixedUpdate() override;

private:
    int still_ = 0;
};
