/*
 * Zeroes z in both position and velocity, since leftover velocity would carry the body out again
 * next step.
 */
#include "game/fight/keep_in_plane.h"

void KeepInPlane::FixedUpdate() {
    Platform::Rigidbody* rb = body.Get();
    if (!rb || rb->isKinematic || GetObject().IsStatic()) return;
    const Platform::Vec3 p = rb->Position();
    const Platform::Vec3 v = rb->Velocity();
    if (p.z != 0) rb->SetPosition({p.x, p.y, 0});
    if (v.z != 0) rb->SetVelocity({v.x, v.y, 0});
}
