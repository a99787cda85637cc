#include "game/fight/landing_retry.h"

#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

void LandingRetry::FixedUpdate() {
    const BaseCharacter* c = fighter.Get();
    Platform::Rigidbody* rb = c ? c->rb.Get() : nullptr;
    const BaseCharacter* other = c ? c->anotherBC.Get() : nullptr;
    // Only a fighter in a fight, between flights: its capsule on, neither side knocked out. A
    // flying fighter has its capsule off, but for one whose return flight ended after a new
    // launch (the return switches the capsule back on): it can come to rest on its bed with the
    // flying flag still set, a landing in the bed's rest, and never fly again.
    const bool between = rb && !c->isPause && !c->isRagdoll && !rb->isKinematic &&
                         !GetObject().IsStatic() && c->CC && c->CC->Enabled() &&
                         !(other && other->isRagdoll);
    if (!between || rb->Velocity().Magnitude() > 0.05f) {
        still_ = 0;
        return;
    }
    if (++still_ < restSteps) return;
    still_ = 0;
    rb->SetPosition(rb->Position() + Platform::Vec3{0, lift, 0});
}
