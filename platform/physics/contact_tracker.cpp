#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace Platform::PhysicsDetail {

void ContactTracker::Gather(btDispatcher& dispatcher, std::vector<Touch>& begun) {
    touches_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        BodyRecord* body0 = BodyOf(manifold->getBody0());
        BodyRecord* body1 = BodyOf(manifold->getBody1());
        if (!body0 || !body1 || body0 == body1)
            continue;
        const bool swap = body1->id < body0->id;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (pt.getDistance() > 0)
                continue;
            ColliderRecord* c0 = body0->ChildAt(pt.m_index0);
            ColliderRecord* c1 = body1->ChildAt(pt.m_index1);
            if (!c0 || !c1)
                continue;
            Touch t;
            t.separation = pt.getDistance();
            // The manifold's world points date from before the bodies moved in this step; its
            // local points put them on the colliders where they are now.
            Vec3 onA = FromBt(manifold->getBody0()->getWorldTransform() * pt.m_localPointA);
            Vec3 onB = FromBt(manifold->getBody1()->getWorldTransform() * pt.m_localPointB);
            Vec3 normalOnB = FromBt(pt.m_normalWorldOnB);  // points from body1 to body0
            if (!swap) {
                t.bodyA = body0, t.bodyB = body1, t.colliderA = c0, t.colliderB = c1;
                t.pointOnA = onA, t.pointOnB = onB, t.normal = normalOnB;
            } else {
                t.bodyA = body1, t.bodyB = body0, t.colliderA = c1, t.colliderB = c0;
                t.pointOnA = onB, t.pointOnB = onA, t.normal = -normalOnB;
            }
            t.key = {t.bodyA->id, t.bodyB->id, t.colliderA->id, t.colliderB->id};
            touches_.push_back(t);
        }
    }
    std::stable_sort(touches_.begin(), touches_.end(),
                     [](const Touch& a, const Touch& b) { return a.key < b.key; });

    current_.clear();
    for (const Touch& t : touches_)
        if (current_.empty() || current_.back() != t.key)
            current_.push_back(t.key);
    for (const Touch& t : touches_)
        if (!std::binary_search(previous_.begin(), previous_.end(), t.key))
            begun.push_back(t);
    std::swap(previous_, current_);
}

}  // namespace Platform::PhysicsDetail
