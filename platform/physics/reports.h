#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/physics/collider.h"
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

/// A contact begin between two bodies, waiting for the end of the step.
struct ContactReport {
    Handle<SceneObject> objectA, objectB;
    Handle<Rigidbody> bodyA, bodyB;
    std::vector<ReportedPoint> points;
};

struct TriggerReport {
    Handle<Collider> a, b;
};

/// The reports of one step, gathered while the simulation is still and handed to components
/// after it. Everything is held by handle: a hook may destroy what a later report names, and
/// such reports are dropped.
class Reports {
public:
    std::vector<ContactReport> contacts;
    std::vector<TriggerReport> exits;
    std::vector<TriggerReport> enters;

    /// Delivers contact begins, then trigger leaves, then trigger enters. Reports queued by the
    /// hooks themselves wait for the next step.
    void Deliver();
    void Clear();
};

}  // namespace Platform::PhysicsDetail
