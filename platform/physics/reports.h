#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

namespace Platform::PhysicsDetail {

/// One touching point of a begun pair, seen from side A.
struct ReportedPoint {
    Handle<Collider> colliderA, colliderB;
    Vec3 pointOnA, pointOnB;
    /// From B towards A.
    Vec3 normal;
    float separation = 0;
};

/// A contact begin between two bodies, waiting for the end of the step: its points are
/// `count` of the step's points from `first` on.
struct ContactReport {
    Handle<SceneObject> objectA, objectB;
    Handle<Rigidbody> bodyA, bodyB;
    size_t first = 0, count = 0;
};

struct TriggerReport {
    Handle<Collider> a, b;
};

/// The reports of one step, gathered while the simulation is still and handed to components
/// after it. Everything is held by handle: a hook may destroy what a later report names, and
/// such reports are dropped.
class Reports {
public:
    Reports();

    std::vector<ContactReport> contacts;
    /// The points of every contact report, in report order.
    std::vector<ReportedPoint> points;
    std::vector<TriggerReport> exits;
    std::vector<TriggerReport> enters;

    /// Delivers contact begins, then trigger leaves, then trigger enters. Reports queued by the
    /// hooks themselves wait for the next step.
    void Deliver();
    void Clear();

private:
    // The lists being delivered and the scratch of the hooks' calls, kept between steps (as
    // the lists above are) so that a step with contacts allocates nothing once warm.
    std::vector<ContactReport> deliveringContacts_;
    std::vector<ReportedPoint> deliveringPoints_;
    std::vector<TriggerReport> deliveringExits_, deliveringEnters_;
    std::vector<Component*> receivers_;
    Collision collision_;
};

}  // namespace Platform::PhysicsDetail
