/*
 * Blends the placements of dynamic bodies for drawing between physics steps. Update samples bodies
 * when the step count has changed, then computes a drawn placement for each; Apply looks up the
 * nearest body at or above an object and carries a placement along with it. Update must run before
 * the Apply calls of a drawing.
 */
#include "platform/desktop/body_interpolation.h"

#include <algorithm>

#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace Platform {

void BodyInterpolation::Update(const Engine& engine) {
    const Time& time = engine.GetTime();
    const int64_t step = time.PhysicsStepCount();
    if (step != lastStep_) {
        stepsBetween_ = lastStep_ < 0 ? 1 : std::max<int64_t>(1, step - lastStep_);
        lastStep_ = step;
        ++samples_;
        const float reach = kTeleportPerStep * static_cast<float>(stepsBetween_);
        for (Rigidbody* rb : engine.FindObjectsOfType<Rigidbody>()) {
            if (rb->isKinematic) continue;  // placed by hand or by the scene graph
            const Transform& t = rb->GetTransform();
            Body& b = bodies_[&rb->GetObject()];
            // A body missing from the last sample, or another Rigidbody on the same object, starts
            // afresh, so nothing is blended from an outdated placement.
            const bool continues = b.sampled == samples_ - 1 && b.body.Get() == rb;
            b.body = Handle<Rigidbody>(*rb);
            b.previous = b.current;
            b.previousTurn = b.currentTurn;
            b.current = t.Position();
            b.currentTurn = t.Rotation();
            if (!continues || (b.current - b.previous).Magnitude() > reach) {
                b.previous = b.current;
                b.previousTurn = b.currentTurn;
            }
            b.sampled = samples_;
        }
        // Drops bodies not met in this sample, such as destroyed ones or those turned kinematic.
        std::erase_if(bodies_, [this](const auto& e) { return e.second.sampled != samples_; });
    }

    // The drawing stands a step behind the simulation: between the last two samples, at
    // (steps between them - 1 + fraction) of the way.
    const float k = static_cast<float>(stepsBetween_);
    // With 2 steps between samples and a fraction of 0.5, this is (2 - 1 + 0.5) / 2 = 0.75.
    const float along = std::clamp((k - 1 + time.StepFraction()) / k, 0.0f, 1.0f);
    for (auto& [object, b] : bodies_) {
        const Rigidbody* rb = b.body.Get();
        b.blended = rb && rb->IsActiveAndEnabled() && !rb->isKinematic;
        if (!b.blended) continue;
        const Transform& t = rb->GetTransform();
        b.live = t.Position();
        // What moved in frame time since the sample (a turn by a tween) is kept.
        b.drawn = b.live - (b.current - b.previous) * (1 - along);
        // The turn that leads from the current rotation back to the blended one; identity leaves
        // the live rotation as it is.
        b.turn = rb->freezeRotation ? Quat::Identity()
                                    : Quat::Slerp(b.previousTurn, b.currentTurn, along) *
                                          Quat::Inverse(b.currentTurn);
    }
}

void BodyInterpolation::Apply(const SceneObject& object, Vec3& position, Quat& rotation) const {
    if (bodies_.empty()) return;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const auto it = bodies_.find(&t->GetObject());
        if (it == bodies_.end()) continue;
        const Body& b = it->second;
        // The nearest body decides: if it is not blended, its ancestors are not asked.
        if (!b.blended) return;
        position = b.drawn + b.turn * (position - b.live);
        rotation = b.turn * rotation;
        return;
    }
}

}  // namespace Platform
