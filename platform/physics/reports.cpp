#include "platform/physics/reports.h"

#include <utility>

#include "platform/physics/collision.h"
#include "platform/scene/component.h"

namespace Platform::PhysicsDetail {

namespace {

// Calls `hook` on every live, active and enabled component of `object`. The list is taken
// first (on top of `scratch`, which a nested call may grow): a hook may add or destroy
// components.
template <class Hook>
void ForEachComponent(std::vector<Component*>& scratch, SceneObject& object, Hook&& hook) {
    const size_t base = scratch.size();
    for (const auto& c : object.Components())
        scratch.push_back(c.get());
    const size_t end = scratch.size();
    for (size_t i = base; i < end; ++i) {
        Component* c = scratch[i];
        if (!c->IsDestroyed() && c->IsActiveAndEnabled()) hook(*c);
    }
    scratch.resize(base);
}

// The collision as side A (or B, when `sideB`) sees it, into `col`; no contacts when a
// collider is gone.
void Build(const ContactReport& r, const std::vector<ReportedPoint>& points, bool sideB,
           Collision& col) {
    col.rigidbody = (sideB ? r.bodyA : r.bodyB).Get();
    col.object = (sideB ? r.objectA : r.objectB).Get();
    col.collider = nullptr;
    col.contacts.clear();
    for (size_t i = r.first; i < r.first + r.count; ++i) {
        const ReportedPoint& p = points[i];
        Collider* a = p.colliderA.Get();
        Collider* b = p.colliderB.Get();
        if (!a || !b) continue;
        ContactPoint cp;
        cp.separation = p.separation;
        if (!sideB) {
            cp.point = p.pointOnA, cp.normal = p.normal, cp.thisCollider = a, cp.otherCollider = b;
        } else {
            cp.point = p.pointOnB, cp.normal = -p.normal, cp.thisCollider = b, cp.otherCollider = a;
        }
        col.contacts.push_back(cp);
    }
    if (!col.contacts.empty()) col.collider = col.contacts.front().otherCollider;
}

// Trigger reports go to the collider's object and to its rigid body's object.
void SendTrigger(std::vector<Component*>& scratch, const Handle<Collider>& self,
                 const Handle<Collider>& other, bool enter) {
    Collider* s = self.Get();
    if (!s || !other.IsAlive()) return;
    SceneObject* targets[2] = {&s->GetObject(), nullptr};
    if (Rigidbody* rb = s->AttachedRigidbody(); rb && &rb->GetObject() != targets[0])
        targets[1] = &rb->GetObject();
    for (SceneObject* target : targets) {
        if (!target || target->IsDestroyed()) continue;
        ForEachComponent(scratch, *target, [&](Component& c) {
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

Reports::Reports() {
    // As much room as the step's points have from the first (the world reserves them), so that
    // one collision naming many of them does not grow the list in a fight.
    collision_.contacts.reserve(64);
}

void Reports::Deliver() {
    // Hooks may queue reports of their own, for the next step: deliver from the other lists.
    deliveringContacts_.swap(contacts);
    deliveringPoints_.swap(points);
    deliveringExits_.swap(exits);
    deliveringEnters_.swap(enters);
    Clear();
    for (const ContactReport& r : deliveringContacts_) {
        for (bool sideB : {false, true}) {
            SceneObject* self = (sideB ? r.objectB : r.objectA).Get();
            if (!self || !(sideB ? r.objectA : r.objectB).IsAlive()) continue;
            // One collision at a time: a hook sees its own, valid during the hook only.
            Build(r, deliveringPoints_, sideB, collision_);
            if (collision_.contacts.empty()) continue;
            ForEachComponent(receivers_, *self,
                             [&](Component& c) { ComponentHooks::CollisionEnter(c, collision_); });
        }
    }
    for (const TriggerReport& r : deliveringExits_) {
        SendTrigger(receivers_, r.a, r.b, false);
        SendTrigger(receivers_, r.b, r.a, false);
    }
    for (const TriggerReport& r : deliveringEnters_) {
        SendTrigger(receivers_, r.a, r.b, true);
        SendTrigger(receivers_, r.b, r.a, true);
    }
    deliveringContacts_.clear();
    deliveringPoints_.clear();
    deliveringExits_.clear();
    deliveringEnters_.clear();
}

void Reports::Clear() {
    contacts.clear();
    points.clear();
    exits.clear();
    enters.clear();
}

}  // namespace Platform::PhysicsDetail
