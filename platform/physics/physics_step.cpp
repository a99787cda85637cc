#include <algorithm>

#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/engine.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {

// Which children of the other object touch the probe, by exact test.
struct TouchedChildren : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<int>* indices = nullptr;

    TouchedChildren() {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper*, int,
                             int index1) override {
        if (cp.getDistance() <= 0)
            indices->push_back(w0->getCollisionObject() == probe ? index1 : index0);
        return 0;
    }
};

// A trigger pair needs a rigid body on at least one side, and two different ones.
bool PairAllowed(const BodyRecord* a, const BodyRecord* b) {
    return (a || b) && a != b;
}

TriggerPair MakePair(ColliderRecord& x, ColliderRecord& y) {
    ColliderRecord& a = x.id < y.id ? x : y;
    ColliderRecord& b = x.id < y.id ? y : x;
    return {a.id, b.id, Handle<Collider>(a.collider), Handle<Collider>(b.collider)};
}

}  // namespace

void PhysicsWorld::Impl::PreStep() {
    for (auto& c : colliders) {
        if (c->role == Role::None) {
            // Waiting for its rigid body: enabled again, or gone for good.
            Rigidbody* rb = c->collider->GetObject().GetComponentInParent<Rigidbody>();
            if (!rb || rb->record_) membershipDirty = true;
        } else if (c->collider->isTrigger != (c->role == Role::Trigger)) {
            membershipDirty = true;
        }
    }
    Resolve();
    for (auto& b : bodies)
        SyncBody(*b);
    for (auto& s : statics)
        SyncStatic(*s);
    for (auto& c : colliders)
        if (c->role == Role::Trigger && !c->body) SyncTrigger(*c);
    SyncJoints();
    retiredShapes.clear();
}

void PhysicsWorld::Impl::PostStep() {
    // Outer bodies first: writing one moves the bodies below it in the scene graph.
    writeOrder.clear();
    for (auto& b : bodies) {
        if (b->applied.kinematic) continue;
        int depth = 0;
        for (const Transform* t = b->owner->GetTransform().Parent(); t; t = t->Parent())
            ++depth;
        writeOrder.emplace_back(depth, b.get());
    }
    // Stable, in place: std::stable_sort takes a buffer from the heap every step. The list is
    // short and mostly in order already.
    for (size_t i = 1; i < writeOrder.size(); ++i)
        for (size_t j = i; j > 0 && writeOrder[j].first < writeOrder[j - 1].first; --j)
            std::swap(writeOrder[j], writeOrder[j - 1]);
    for (auto& [depth, b] : writeOrder)
        WriteBack(*b);
    boundsStale = true;
    GatherContacts();
    GatherTriggers();
}

void PhysicsWorld::Impl::GatherContacts() {
    begun.clear();
    contacts.Gather(dispatcher, begun);
    for (size_t i = 0; i < begun.size();) {
        const Touch& first = begun[i];
        ContactReport r;
        r.objectA = Handle<SceneObject>(first.bodyA->owner);
        r.objectB = Handle<SceneObject>(first.bodyB->owner);
        r.bodyA = Handle<Rigidbody>(first.bodyA->rigidbody);
        r.bodyB = Handle<Rigidbody>(first.bodyB->rigidbody);
        r.first = reports.points.size();
        size_t j = i;
        for (; j < begun.size() && begun[j].bodyA == first.bodyA && begun[j].bodyB == first.bodyB;
             ++j) {
            const Touch& t = begun[j];
            reports.points.push_back({Handle<Collider>(t.colliderA->collider),
                                      Handle<Collider>(t.colliderB->collider), t.pointOnA,
                                      t.pointOnB, t.normal, t.separation});
        }
        r.count = reports.points.size() - r.first;
        reports.contacts.push_back(std::move(r));
        i = j;
    }
}

void PhysicsWorld::Impl::GatherTriggers() {
    overlapping.clear();
    bool anyTrigger = false;
    for (auto& rec : colliders) {
        ColliderRecord& t = *rec;
        if (t.role != Role::Trigger) continue;
        anyTrigger = true;
        btGhostObject& ghost = *t.ghost;
        for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i) {
            btCollisionObject* o = ghost.getOverlappingObject(i);
            touchedChildren.clear();
            TouchedChildren touched;
            touched.probe = &ghost;
            touched.indices = &touchedChildren;
            if (ColliderRecord* u = TriggerOf(o)) {
                // Both ghosts list each other: take the pair once.
                if (u->id < t.id || !PairAllowed(t.body, u->body)) continue;
                world.contactPairTest(&ghost, o, touched);
                if (!touchedChildren.empty()) overlapping.push_back(MakePair(t, *u));
            } else if (BodyRecord* b = BodyOf(o)) {
                if (!PairAllowed(t.body, b->rigidbody ? b : nullptr)) continue;
                world.contactPairTest(&ghost, o, touched);
                std::sort(touchedChildren.begin(), touchedChildren.end());
                touchedChildren.erase(std::unique(touchedChildren.begin(), touchedChildren.end()),
                                      touchedChildren.end());
                for (int index : touchedChildren)
                    if (ColliderRecord* c = b->ChildAt(index))
                        overlapping.push_back(MakePair(t, *c));
            }
        }
    }
    if (!anyTrigger && triggerPairs.Empty()) return;
    entered.clear();
    left.clear();
    triggerPairs.Update(overlapping, entered, left);
    // An object switched off (or destroyed) inside a zone leaves no exit behind: zones find it
    // gone when they next look. A collider switched off on an active object does leave.
    auto switchedOff = [](const Handle<Collider>& c) {
        return !c.IsAlive() || !c->GetObject().ActiveInHierarchy();
    };
    for (const TriggerPair& p : left)
        if (!switchedOff(p.a) && !switchedOff(p.b)) reports.exits.push_back({p.a, p.b});
    for (const TriggerPair& p : entered)
        reports.enters.push_back({p.a, p.b});
}

}  // namespace Platform
