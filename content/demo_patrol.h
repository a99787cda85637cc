#pragma once

#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/joystick.h"

/// Walks its object back and forth along x between two points at a steady speed; while a
/// joystick is held, the joystick steers it instead (in the x–z plane).
class DemoPatrol : public Platform::Component {
public:
    float fromX = -6;
    float toX = 6;
    /// Units per scaled second.
    float speed = 3;
    Platform::Handle<Platform::Joystick> joystick;

protected:
    void Update() override;

private:
    float direction_ = 1;
};
