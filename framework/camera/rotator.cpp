/*
 * Turns a rigid body by rotateSpeed times the step length in each physics step.
 */
#include "framework/camera/rotator.h"

#include "platform/core/log.h"
#include "platform/core/quat.h"
#include "platform/scene/time.h"

namespace Vorn {

void Rotator::Awake() {
    rb = GetComponent<Platform::Rigidbody>();
    if (!rb) Platform::Log::Error("No Rigidbody on the Rotator's object: " + Name());
}

void Rotator::FixedUpdate() {
    if (!rb) return;
    const Platform::Quat step =
        Platform::Quat::AngleAxis(rotateSpeed * GetTime().FixedDeltaTime(), rotateVector);
    // Multiplying on the right turns about the body's own axis; on the left it would be the
    // world's.
    rb->MoveRotation(rb->Rotation() * step);
}

}  // namespace Vorn
