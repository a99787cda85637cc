#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

/// On a jointed ragdoll's root: makes every activation start from the pose the knock-out
/// copied, and lets the limbs fly on with the body.
///
/// While the ragdoll lay limp, the simulation moved its parts off their joints' frames. Each
/// activation puts every part body back at its built placement under its joint object (the
/// knock-out has just turned the posed joint objects), and stops all turning. The knock-out
/// hands the fighter's velocity to the root's body only, after the activation; at the next
/// physics step, before the simulation, every part body takes the root's velocity, so the
/// ragdoll flies off as one body instead of the limbs dragging the root to a halt.
///
/// No body of ours ever sleeps, and a pile of small jointed bodies on the floor keeps creeping
/// by centimetres a second; so once every part has gone less than `restSpeed` × `restSeconds`
/// in a span of `restSeconds`, the ragdoll is laid to rest: all its bodies turn kinematic,
/// where they lie, until the next activation. The distance gone counts, not the velocity: a limb
/// pinned between the trunk and the ground keeps the velocity its joint asks for while the
/// contact pushes it back at every step.
class RagdollLimbs : public Platform::Component {
public:
    /// A part body and where it sits under its parent at rest.
    struct Part {
        Platform::Handle<Platform::SceneObject> object;
        Platform::Vec3 localPosition;
        Platform::Quat localRotation;
    };

    /// The root's body.
    Platform::Handle<Platform::Rigidbody> root;
    /// The part bodies hanging from it through joints.
    std::vector<Part> parts;
    /// m/s, each body's mean speed over a span; and the span's scaled seconds.
    float restSpeed = 0.25f;
    float restSeconds = 0.5f;

    /// Whether the ragdoll has come to rest since its activation.
    bool AtRest() const { return atRest_; }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    /// Every body: the root's, then the parts'.
    template <class F>
    void ForEachBody(F&& f) const;

    bool handOver_ = false;
    bool atRest_ = false;
    float stillFor_ = 0;
    /// Every body's position when the current span of `restSeconds` began, in ForEachBody's
    /// order; empty before the first.
    std::vector<Platform::Vec3> windowStart_;
};
