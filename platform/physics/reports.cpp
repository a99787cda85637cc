/*
 * Turns queued contact and trigger reports into hook calls on components. Deliver empties the
 * queues first, then sends each report twice, once from each side. Handles are resolved again
 * right before use, because a hook called earlier in the same delivery may have destroyed what
 * they name.
 */
#include "platform/physics/reports.h"

#include <utility>

#include "platform/physics/collision.h"
#include "platform/scene/component.h"

namespace Platform::PhysicsDetail {

namespace {

// Calls `hook` on every live, active and enabled component of `object`. The list is copied
// first: a hook may add or destroy components.
template <class Hook>
void ForEachComponent(SceneObject& object, Hook&& hook) {
    std::vector<Component*> list;
    list.reserve(object.Components().size());
    for (const auto& c : object.Components())
        list.push_back(c.get());
    // State is tested just before each call, not while copying, so a component disabled by an
    // earlier hook is skipped. This relies on destroyed components keeping their memory until the
    // loop ends.
    for (Component* c : list)
        if (!c->IsDestroyed() && c->IsActiveAndEnabled()) hook(*c);
}

// The collision as side A (or B, when `sideB`) sees it; no contacts when a collider is gone.
Collision Build(const ContactReport& r, bool sideB) {
    Collision col;
    // These two describe the other party: side A receives body and object B, and side B receives
    // A.
    col.rigidbody = (sideB ? r.bodyA : r.bodyB).Get();
    col.object = (sideB ? r.objectA : r.objectB).Get();
    for (const ReportedPoint& p : r.points) {
        Collider* a = p.colliderA.Get();
        Collider* b = p.colliderB.Get();
        if (!a || !b) continue;
        ContactPoint cp;
        cp.separation = p.separation;
        if (!sideB) {
            cp.point = p.pointOnA, cp.normal = p.normal, cp.thisCollider = a, cp.otherCollider = b;
        } else {
            // The stored normal points from B towards A, so flipping it makes it point towards the
            // receiver on either side. With A resting on B, A gets (0, 1, 0) and B gets (0, -1,
            // 0).
            cp.point = p.pointOnB, cp.normal = -p.normal, cp.thisCollider = b, cp.otherCollider = a;
        }
        col.contacts.push_back(cp);
    }
    if (!col.contacts.empty()) col.collider = col.contacts.front().otherCollider;
    return col;
}

void SendContact(const ContactReport& r, bool sideB) {
    SceneObject* self = (sideB ? r.objectB : r.objectA).Get();
    if (!self || !(sideB ? r.objectA : r.objectB).IsAlive()) return;
    // Built separately for each side, so colliders destroyed by side A's hooks are already left
    // out when side B is told.
    Collision col = Build(r, sideB);
    if (col.contacts.empty()) return;
    ForEachComponent(*self, [&](Component& c) { ComponentHooks::CollisionEnter(c, col); });
}

// Trigger reports go to the collider's object and to its rigid body's object.
void SendTrigger(const Handle<Collider>& self, const Handle<Collider>& other, bool enter) {
    Collider* s = self.Get();
    if (!s || !other.IsAlive()) return;
    SceneObject* targets[2] = {&s->GetObject(), nullptr};
    // The second target is filled only when the body sits on a different object; otherwise the
    // same components would be called twice.
    if (Rigidbody* rb = s->AttachedRigidbody(); rb && &rb->GetObject() != targets[0])
        targets[1] = &rb->GetObject();
    for (SceneObject* target : targets) {
        if (!target || target->IsDestroyed()) continue;
        ForEachComponent(*target, [&](Component& c) {
            // Looked up for each component, since the hook before it may have destroyed the other
            // collider.
            Collider* o = other.Get();
            if (!o) return;
            if (enter)
                ComponentHooks::TriggerEnter(c, *o);
            else
                ComponentHooks::TriggerExit(c, *o);
        });
    }
}

}  // namespace

void Reports::Deliver() {
    std::vector<ContactReport> c = std::move(contacts);
    std::vector<TriggerReport> x = std::move(exits);
    std::vector<TriggerReport> e = std::move(enters);
    // A moved-from vector has no guaranteed content, so the queues are emptied explicitly before
    // hooks can add to them.
    Clear();
    for (const ContactReport& r : c) {
        SendContact(r, false);
        SendContact(r, true);
    }
    for (const TriggerReport& r : x) {
        SendTrigger(r.a, r.b, false);
        SendTrigger(r.b, r.a, false);
    }
    for (const TriggerReport& r : e) {
        SendTrigger(r.a, r.b, true);
        SendTrigger(r.b, r.a, true);
    }
}

void Reports::Clear() {
    contacts.clear();
    exits.clear();
    enters.clear();
}

}  // namespace Platform::PhysicsDetail
