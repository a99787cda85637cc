#pragma once

#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"

/// Holds a fighter's body in the arena's plane (z = 0), as a position constraint of the body
/// would: the strikes' sideways pushes would otherwise add up over a fight until the fighters
/// pass each other by.
class KeepInPlane : public Platform::Component {
public:
    Platform::Handle<Platform::Rigidbody> body;

protected:
    void FixedUpdate() override;
};
