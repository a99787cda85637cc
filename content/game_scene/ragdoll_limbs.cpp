#include "content/game_scene/ragdoll_limbs.h"

#include "platform/scene/engine.h"

using namespace Platform;

template <class F>
void RagdollLimbs::ForEachBody(F&& f) const {
    if (Rigidbody* body = root.Get()) f(*body);
    for (const Part& part : parts)
        if (SceneObject* o = part.object.Get())
            if (Rigidbody* body = o->GetComponent<Rigidbody>()) f(*body);
}

void RagdollLimbs::OnEnable() {
    for (const Part& part : parts) {
        SceneObject* o = part.object.Get();
        if (!o) continue;
        o->GetTransform().SetLocalPosition(part.localPosition);
        o->GetTransform().SetLocalRotation(part.localRotation);
    }
    // Awake again; the knock-out sets the root's velocity after this.
    ForEachBody([](Rigidbody& body) {
        body.isKinematic = false;
        body.SetVelocity(Vec3::Zero());
        body.SetAngularVelocity(Vec3::Zero());
    });
    handOver_ = true;
    atRest_ = false;
    stillFor_ = 0;
}

void RagdollLimbs::FixedUpdate() {
    if (handOver_) {
        handOver_ = false;
        if (const Rigidbody* body = root.Get()) {
            const Vec3 velocity = body->Velocity();
            ForEachBody([&](Rigidbody& limb) { limb.SetVelocity(velocity); });
        }
        return;
    }
    if (atRest_) return;
    bool still = true;
    ForEachBody([&](Rigidbody& body) { still = still && body.Velocity().Magnitude() < restSpeed; });
    stillFor_ = still ? stillFor_ + GetEngine().GetTime().FixedDeltaTime() : 0;
    if (stillFor_ < restSeconds) return;
    atRest_ = true;
    ForEachBody([](Rigidbody& body) { body.isKinematic = true; });
}
