#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace Platform::PhysicsDetail {

namespace {

// Bullet's solver can stop a landing body a hair above the surface (1e-20 m, say), and a body
// at rest stays there: such a pair touches. A millimetre is far below any gap that shows.
constexpr btScalar kTouchDistance = 1e-3f;

// The pair a manifold point names, lower body first; false for points that do not count.
bool KeyOf(const btPersistentManifold& m, const btManifoldPoint& pt, ContactKey& key,
           ColliderRecord*& c0, ColliderRecord*& c1) {
    if (pt.getDistance() > kTouchDistance) return false;
    BodyRecord* b0 = BodyOf(m.getBody0());
    BodyRecord* b1 = BodyOf(m.getBody1());
    c0 = b0->ChildAt(pt.m_index0);
    c1 = b1->ChildAt(pt.m_index1);
    if (!c0 || !c1) return false;
    key = b0->id < b1->id ? ContactKey{b0->id, b1->id, c0->id, c1->id}
                          : ContactKey{b1->id, b0->id, c1->id, c0->id};
    return true;
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher, std::vector<Touch>& begun) {
    seen_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const BodyRecord* body0 = BodyOf(manifold.getBody0());
        const BodyRecord* body1 = BodyOf(manifold.getBody1());
        if (!body0 || !body1 || body0 == body1) continue;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            ContactKey key;
            ColliderRecord *c0, *c1;
            if (!KeyOf(manifold, manifold.getContactPoint(p), key, c0, c1)) continue;
            if (!seen_.empty() && seen_.back().manifold == m && seen_.back().key == key) continue;
            seen_.push_back({key, m});
        }
    }
    std::sort(seen_.begin(), seen_.end());

    current_.clear();
    for (const Seen& s : seen_)
        if (current_.empty() || current_.back() != s.key) current_.push_back(s.key);

    // Points only for the pairs that began: usually none.
    for (size_t i = 0; i < seen_.size(); ++i) {
        const ContactKey& key = seen_[i].key;
        if (std::binary_search(previous_.begin(), previous_.end(), key)) continue;
        if (i > 0 && seen_[i - 1].key == key && seen_[i - 1].manifold == seen_[i].manifold)
            continue;
        const btPersistentManifold& manifold =
            *dispatcher.getManifoldByIndexInternal(seen_[i].manifold);
        const btCollisionObject* o0 = manifold.getBody0();
        const btCollisionObject* o1 = manifold.getBody1();
        const bool swap = BodyOf(o1)->id < BodyOf(o0)->id;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold.getContactPoint(p);
            ContactKey k;
            ColliderRecord *c0, *c1;
            if (!KeyOf(manifold, pt, k, c0, c1) || k != key) continue;
            // The manifold's world points date from before the bodies moved in this step; its
            // local points put them on the colliders where they are now.
            Vec3 on0 = FromBt(o0->getWorldTransform() * pt.m_localPointA);
            Vec3 on1 = FromBt(o1->getWorldTransform() * pt.m_localPointB);
            Vec3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
            Touch t;
            t.key = key;
            t.separation = pt.getDistance();
            if (!swap) {
                t.bodyA = BodyOf(o0), t.bodyB = BodyOf(o1), t.colliderA = c0, t.colliderB = c1;
                t.pointOnA = on0, t.pointOnB = on1, t.normal = normal;
            } else {
                t.bodyA = BodyOf(o1), t.bodyB = BodyOf(o0), t.colliderA = c1, t.colliderB = c0;
                t.pointOnA = on1, t.pointOnB = on0, t.normal = -normal;
            }
            begun.push_back(t);
        }
    }
    std::swap(previous_, current_);
}

}  // namespace Platform::PhysicsDetail
