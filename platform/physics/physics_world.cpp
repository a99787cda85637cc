/*
 * Keeps Bullet's world in line with an engine's enabled rigid bodies, colliders and joints, steps
 * it and answers sphere queries. Registering a body or collider makes its record and sets
 * membershipDirty; Resolve, run before a step and before a query, then settles what each collider
 * is and lets Attach and Detach change the Bullet world. The lists in Impl own the records, while
 * components and Bullet objects hold raw pointers to them, so an object has to leave the world
 * before its record goes.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/engine.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {

// Trigger ghosts keep their own overlap lists; the world need not build manifolds for them.
void SkipGhostPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                    const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
        b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// AllFilter has every bit set, so each xor clears one: static colliders pair with neither static
// nor kinematic objects. The SensorTrigger bit stays set, which lets triggers find them.
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                            btBroadphaseProxy::KinematicFilter;

}  // namespace

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    dispatcher.setNearCallback(&SkipGhostPairs);
    // Bullet fills the overlap lists of ghost objects through this callback; without it triggers
    // would find nothing.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setGravity(btVector3(0, 0, 0));  // every body gets its own gravity
    queryObject.setCollisionShape(&queryShape);
    // Room for a busy step from the first, so that a fight's first contacts allocate nothing.
    begun.reserve(64);
    reports.contacts.reserve(16);
    reports.points.reserve(64);
    overlapping.reserve(32);
    entered.reserve(16);
    left.reserve(16);
    touchedChildren.reserve(32);
}

PhysicsWorld::Impl::~Impl() {
    // Components leave in OnDisable, before the engine drops its systems; whatever is still
    // here leaves the Bullet world before it goes. The components themselves may be gone.
    for (auto& j : joints)
        RemoveConstraint(*j);
    joints.clear();
    // Colliders go before bodies, because Detach erases children and attached triggers from their
    // body's lists and so needs the body's record alive.
    for (auto& c : colliders)
        Detach(*c);
    colliders.clear();
    for (auto& b : bodies)
        RemoveFromWorld(*b);
    bodies.clear();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
// Defaulted here because unique_ptr needs the complete Impl to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsSettings& PhysicsWorld::Settings() {
    return impl_->settings;
}
Vec3 PhysicsWorld::Gravity() const {
    return impl_->settings.gravity;
}
void PhysicsWorld::SetGravity(Vec3 gravity) {
    impl_->settings.gravity = gravity;
}

void PhysicsWorld::ObserveSteps(StepObserver observer) {
    impl_->stepObserver = std::move(observer);
}

void PhysicsWorld::PhysicsStep(float dt) {
    // Written as a negation so that a NaN step is refused as well.
    if (!(dt > 0)) return;
    Impl& w = *impl_;
    w.PreStep();
    if (w.stepObserver) w.stepObserver(w.world, dt);
    // With the fixed step equal to dt, Bullet takes one substep and carries no time over: 0.02 s
    // gives one step of 0.02 s.
    w.world.stepSimulation(dt, 1, dt);
    w.PostStep();
    // Hooks run last, once the step has finished walking the records that they may add or remove.
    w.reports.Deliver();
}

// Registration ---------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& rb) {
    assert(!rb.record_ && "rigid body registered twice");
    impl_->CreateBody(rb);
    // Colliders at or below this object may now belong to it instead of being static or part of an
    // outer body.
    impl_->membershipDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (!rb.record_) return;
    impl_->DestroyBody(*rb.record_);
    impl_->membershipDirty = true;
}

void PhysicsWorld::Add(Collider& collider) {
    assert(!collider.record_ && "collider registered twice");
    auto rec = impl_->spareColliders.Take();
    rec->collider = &collider;
    // Ids only grow, so sorting by id gives the order of enabling; a collider enabled again gets a
    // new one.
    rec->id = impl_->nextId++;
    collider.record_ = rec.get();
    impl_->colliders.push_back(std::move(rec));
    impl_->membershipDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderRecord* rec = collider.record_;
    if (!rec) return;
    // Read before Detach, which clears the role and the body.
    BodyRecord* body = rec->role == Role::Child ? rec->body : nullptr;
    impl_->Detach(*rec);
    // The compound must not keep the shape that is about to go.
    if (body) impl_->RebuildBody(*body);
    collider.record_ = nullptr;
    impl_->spareColliders.Give(impl_->colliders, rec);
}

void PhysicsWorld::Add(Joint& joint) {
    assert(!joint.record_ && "joint registered twice");
    auto rec = impl_->spareJoints.Take();
    rec->joint = &joint;
    joint.record_ = rec.get();
    // No constraint is built yet, since the bodies the joint ties may not be registered at this
    // point.
    impl_->joints.push_back(std::move(rec));
}

void PhysicsWorld::Remove(Joint& joint) {
    JointRecord* rec = joint.record_;
    if (!rec) return;
    impl_->RemoveConstraint(*rec);
    joint.record_ = nullptr;
    impl_->spareJoints.Give(impl_->joints, rec);
}

// Membership -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::Resolve() {
    if (membershipDirty) {
        membershipDirty = false;
        for (auto& c : colliders) {
            Collider& col = *c->collider;
            Rigidbody* rb = col.GetObject().GetComponentInParent<Rigidbody>();
            BodyRecord* body = rb ? rb->record_ : nullptr;
            // The order of the tests matters. A collider under a disabled body takes no part, even
            // as a trigger, and a trigger under a live body becomes a ghost that moves with it,
            // not a child of the compound.
            Role role = rb && !body     ? Role::None
                        : col.isTrigger ? Role::Trigger
                        : body          ? Role::Child
                                        : Role::Static;
            // A static collider's body is its own record while the body found here is null, so
            // comparing the two would attach it afresh on every pass.
            bool same =
                role == c->role && (role == Role::Static || role == Role::None || body == c->body);
            if (!same) Attach(*c, role, body);
        }
    }
    // Rebuilding after the whole pass means that a body that gained ten children is rebuilt once.
    for (auto& b : bodies)
        if (b->dirty) RebuildBody(*b);
    retiredShapes.clear();
}

void PhysicsWorld::Impl::Attach(ColliderRecord& c, Role role, BodyRecord* body) {
    Detach(c);
    c.role = role;
    // Zero means never checked: Unmoved then answers false, so an earlier attachment's epoch
    // cannot vouch for the new frame.
    c.placedAt = 0;
    c.bodiesSeen = 0;
    if (role == Role::None) return;
    Collider& col = *c.collider;
    Transform& t = col.GetTransform();
    c.builtCenter = col.center;
    switch (role) {
        case Role::Child:
            // The compound's rebuild places it and builds its shape.
            c.body = body;
            body->solids.push_back(&c);
            body->dirty = true;
            break;
        case Role::Static: {
            auto b = spareBodies.Take();
            b->id = nextId++;
            b->owner = &col.GetObject();
            b->solids.push_back(&c);
            c.placement = WorldPlacement(t);
            UpdateShape(c, c.placement.scale);
            // A btTransform holds no scale, so the shape takes the scale and only the centre's
            // offset is scaled here: position (5, 0, 0), scale 2 and centre (0, 1, 0) without
            // rotation give origin (5, 2, 0).
            c.local = ToBt(c.placement, c.builtCenter);
            b->object = std::make_unique<btCollisionObject>();
            b->object->setCollisionShape(c.shape.get());
            b->object->setWorldTransform(c.local);
            // Solid objects point to a BodyRecord and ghosts to a ColliderRecord; BodyOf and
            // TriggerOf check the object's type before casting back.
            b->object->setUserPointer(b.get());
            b->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(b->object.get(), btBroadphaseProxy::StaticFilter, kStaticMask);
            b->inWorld = true;
            c.body = b.get();
            statics.push_back(std::move(b));
            break;
        }
        case Role::Trigger: {
            c.body = body;
            if (body) {
                body->triggers.push_back(&c);
                // Starting from the body's world scale gives offsets in world units: under a body
                // of scale 2, a trigger at local (1, 0, 0) is placed at (2, 0, 0). Get finds the
                // frame because the body was looked up among the collider's own object and its
                // parents.
                relativePlacements.Reset(body->owner->GetTransform(), body->lastWorld.scale);
                relativePlacements.Get(t, c.placement);
            } else {
                c.placement = WorldPlacement(t);
            }
            UpdateShape(c, c.placement.scale);
            c.local = ToBt(c.placement, c.builtCenter);
            c.ghost = std::make_unique<btGhostObject>();
            c.ghost->setCollisionShape(c.shape.get());
            c.ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            c.ghost->setUserPointer(&c);
            c.ghost->setWorldTransform(body ? body->object->getWorldTransform() * c.local
                                            : c.local);
            world.addCollisionObject(c.ghost.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::AllFilter);
            break;
        }
        case Role::None:
            break;
    }
}

void PhysicsWorld::Impl::Detach(ColliderRecord& c) {
    switch (c.role) {
        case Role::Child:
            // The compound itself still holds the shape until RebuildBody runs, so the body is
            // marked dirty.
            std::erase(c.body->solids, &c);
            c.body->dirty = true;
            break;
        case Role::Static: {
            BodyRecord* b = c.body;
            // Bullet keeps raw pointers to the object, so it leaves the world before its record is
            // given back.
            world.removeCollisionObject(b->object.get());
            spareBodies.Give(statics, b);
            break;
        }
        case Role::Trigger:
            world.removeCollisionObject(c.ghost.get());
            c.ghost.reset();
            if (c.body) std::erase(c.body->triggers, &c);
            break;
        case Role::None:
            break;
    }
    // Back to the unattached state, in which another Detach does nothing.
    c.role = Role::None;
    c.body = nullptr;
    c.childIndex = -1;
}

// Walks from the transform up to the frame, which is not itself checked; a null frame means up to
// the root. With since at 7, a parent changed at 9 gives false. A frame that is not above the
// transform also gives false.
bool PhysicsWorld::Impl::Unmoved(const Transform& t, const Transform* frame, uint64_t since) {
    if (since == 0) return false;
    for (const Transform* p = &t; p != frame; p = p->Parent())
        if (!p || p->ChangedAt() > since) return false;
    return true;
}

bool PhysicsWorld::Impl::UnderBody(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->Parent())
        for (const auto& b : bodies)
            if (&b->owner->GetTransform() == p) return true;
    return false;
}

// Queries --------------------------------------------------------------------------------------

namespace {

// Called for each contact point, so one collider can be found several times; OverlapSphere removes
// the repeats.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    uint32_t layerMask = 0;
    std::vector<ColliderRecord*> found;

    OverlapCollector() {
        // Lets every Bullet group through, leaving the choice to layerMask.
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet also reports points that are near but still apart; touching at distance 0 counts
        // as overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the two objects in either order, and the child index has to come from
        // the side that is not the probe.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        int index = probeFirst ? index1 : index0;
        ColliderRecord* c = TriggerOf(other);
        if (!c)
            if (BodyRecord* b = BodyOf(other)) c = b->ChildAt(index);
        if (!c) return 0;
        int layer = c->collider->GetObject().Layer();
        if (((layerMask >> (layer & 31)) & 1u) == 0) return 0;
        found.push_back(c);
        return 0;
    }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    // The negated test also refuses a NaN radius, and a NaN or infinite coordinate makes the sum
    // non-finite.
    if (!(radius >= 0) || !std::isfinite(center.x + center.y + center.z)) return out;
    Impl& w = *impl_;
    // Brings in colliders enabled or disabled since the last step.
    w.Resolve();
    // PostStep marks the bounds stale, so the first query after a step refreshes them and later
    // ones reuse them.
    if (w.boundsStale) {
        w.world.updateAabbs();
        w.boundsStale = false;
    }
    // A zero radius still probes with a tiny sphere.
    w.queryShape.setUnscaledRadius(std::max(radius, 1e-4f));
    w.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collect;
    collect.probe = &w.queryObject;
    collect.layerMask = layerMask;
    w.world.contactTest(&w.queryObject, collect);
    // Sorting by id gives the promised order and also puts repeats side by side, as unique
    // requires.
    std::sort(collect.found.begin(), collect.found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    collect.found.erase(std::unique(collect.found.begin(), collect.found.end()),
                        collect.found.end());
    out.reserve(collect.found.size());
    for (ColliderRecord* c : collect.found)
        out.push_back(c->collider);
    return out;
}

}  // namespace Platform
