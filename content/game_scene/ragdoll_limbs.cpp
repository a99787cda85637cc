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
    windowStart_.clear();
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
    // Judged by how far each body went over the last `restSeconds`, not by its velocity: a limb
    // pinned between the trunk and the bed keeps the velocity its joint asks for while the
    // contact pushes it back out at every step, and goes nowhere; the pile only creeps.
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    if (windowStart_.empty()) {
        ForEachBody([&](Rigidbody& body) { windowStart_.push_back(body.Position()); });
        stillFor_ = 0;
        return;
    }
    stillFor_ += dt;
    if (stillFor_ < restSeconds) return;
    bool still = true;
    size_t i = 0;
    ForEachBody([&](Rigidbody& body) {
        still = still && (body.Position() - windowStart_[i++]).Magnitude() < restSpeed * stillFor_;
    });
    windowStart_.clear();
    if (!still) return;
    atRest_ = true;
    ForEachBody([](Rigidbody& body) { body.isKinematic = true; });
}
