#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/engine.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {

// Stands in for a refused mass, because Bullet would treat zero as static.
constexpr float kMinMass = 1e-7f;
// AllFilter has every bit set, so each XOR clears one: the mask accepts everything but static and
// kinematic objects, which thus form no pairs among themselves.
constexpr int kKinematicMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                               btBroadphaseProxy::KinematicFilter;
constexpr int kStaticMask = kKinematicMask;

// NaN and infinities become 0, other values are clamped: 1.5 gives 1, -0.2 gives 0.
float Fraction(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// The gyroscopic impulse the solver works out for every body is nothing for one that does not
// turn (no angular velocity, and no torque to give it one before the solver runs: gravity pulls
// at the centre): the fighters, whose rotation is frozen, most of all. Worked out, it would
// only add zeros.
void SkipStillGyroscope(btRigidBody& body) {
    const bool still = body.getAngularVelocity().isZero() && body.getTotalTorque().isZero();
    const int flags = body.getFlags();
    const int wanted = still ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                             : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    if (wanted != flags) body.setFlags(wanted);
}

}  // namespace

BodyRecord& PhysicsWorld::Impl::CreateBody(Rigidbody& rb) {
    auto rec = spareBodies.Take();
    BodyRecord& b = *rec;
    b.id = nextId++;
    b.rigidbody = &rb;
    b.owner = &rb.GetObject();
    b.empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.empty.get(), btVector3(0, 0, 0));
    auto body = std::make_unique<btRigidBody>(info);
    b.rigid = body.get();
    body->setUserPointer(&b);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Compound children move under the body every step; a sleeping body would not see them.
    body->setActivationState(DISABLE_DEACTIVATION);
    b.lastWorld = WorldPlacement(b.owner->GetTransform());
    b.worldSeenAt = engine.PlacementEpoch();
    btTransform t = ToBt(b.lastWorld, Vec3{});
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    b.object = std::move(body);
    rb.record_ = &b;
    bodies.push_back(std::move(rec));
    ++bodiesVersion;

    ApplySettings(b);
    if (!b.applied.kinematic) {
        b.rigid->setLinearVelocity(ToBt(rb.velocity_));
        b.rigid->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    return b;
}

void PhysicsWorld::Impl::DestroyBody(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    ReleaseJoints(b);
    if (!b.applied.kinematic) {
        rb.velocity_ = FromBt(b.rigid->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b.rigid->getAngularVelocity());
    }
    for (ColliderRecord* c : b.solids) {
        c->role = Role::None;
        c->body = nullptr;
        c->childIndex = -1;
    }
    for (ColliderRecord* c : b.triggers) {
        world.removeCollisionObject(c->ghost.get());
        c->ghost.reset();
        c->role = Role::None;
        c->body = nullptr;
    }
    RemoveFromWorld(b);
    rb.record_ = nullptr;
    spareBodies.Give(bodies, &b);
    ++bodiesVersion;
}

void PhysicsWorld::Impl::AddToWorld(BodyRecord& b) {
    if (b.inWorld) return;
    if (b.applied.kinematic)
        world.addRigidBody(b.rigid, btBroadphaseProxy::KinematicFilter, kKinematicMask);
    else
        world.addRigidBody(b.rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.rigid);
    b.inWorld = false;
}

// Inertia depends on the shape as well as the mass, hence the second caller, RebuildBody. Without
// a compound it stays zero, which Bullet takes as a body that torque cannot turn.
void PhysicsWorld::Impl::SetMassProps(BodyRecord& b) {
    btRigidBody& body = *b.rigid;
    if (b.applied.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Mass zero marks the body static; it is kinematic instead.
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.compound) b.compound->calculateLocalInertia(b.applied.mass, inertia);
        body.setMassProps(b.applied.mass, inertia);
    }
    body.updateInertiaTensor();
}

// Collects the wanted settings and returns early if they equal those applied, so a step without
// changes costs one comparison. Only a change of mode takes the body out of the world and back.
void PhysicsWorld::Impl::ApplySettings(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    AppliedSettings want;
    want.mass = rb.mass;
    // The negated comparison also catches NaN, which `mass <= 0` would let through.
    if (!(rb.mass > 0) || !std::isfinite(rb.mass)) {
        // Logged once per bad spell: the flag clears only when the mass becomes valid again.
        if (!b.massRefused)
            Log::Error("The rigid body of '" + rb.Name() + "' has mass " + std::to_string(rb.mass) +
                       "; a mass must be a number above zero");
        b.massRefused = true;
        want.mass = kMinMass;
    } else {
        b.massRefused = false;
    }
    want.drag = Fraction(rb.drag);
    want.angularDrag = Fraction(rb.angularDrag);
    want.useGravity = rb.useGravity;
    want.kinematic = rb.isKinematic;
    want.freezeRotation = rb.freezeRotation;
    want.gravity = settings.gravity;
    if (b.configured && want == b.applied) return;

    btRigidBody& body = *b.rigid;
    const bool modeChanged = !b.configured || want.kinematic != b.applied.kinematic;
    // A mode change always resets the mass, since a kinematic body has mass zero in Bullet.
    const bool massChanged = modeChanged || want.mass != b.applied.mass;
    // Must precede SetMassProps and AddToWorld, which read the mode and mass from `applied`.
    b.applied = want;
    b.configured = true;
    if (modeChanged) {
        // Bullet takes a change between kinematic and dynamic only outside the world.
        RemoveFromWorld(b);
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (want.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        // Bullet derives a kinematic body's velocity from the gap between these two transforms;
        // making them equal starts it at rest.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    }
    if (massChanged) SetMassProps(b);
    body.setDamping(want.drag, want.angularDrag);
    body.setAngularFactor(want.freezeRotation ? 0 : 1);
    // The zero angular factor only blocks new spin; the spin already there has to be cleared.
    if (want.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));

    body.setGravity(want.useGravity && !want.kinematic ? ToBt(want.gravity) : btVector3(0, 0, 0));
    if (modeChanged) AddToWorld(b);
}

// Returns true when a new shape was built, and the caller must then install it.
bool PhysicsWorld::Impl::UpdateShape(ColliderRecord& c, Vec3 scale) {
    ColliderShape wanted = c.collider->Shape();
    if (c.shape && wanted == c.builtShape && scale == c.builtScale) return false;
    // The Bullet object or compound still points at the old shape until the caller swaps it, so it
    // is parked rather than freed.
    if (c.shape) retiredShapes.push_back(std::move(c.shape));
    c.builtShape = wanted;
    c.builtScale = scale;
    c.shape = BuildShape(wanted, scale);
    return true;
}

void PhysicsWorld::Impl::ReplaceObjectShape(btCollisionObject& object, btCollisionShape* shape,
                                            int group, int mask) {
    // Leaving and joining again drops the pair caches built for the old shape.
    world.removeCollisionObject(&object);
    object.setCollisionShape(shape);
    world.addCollisionObject(&object, group, mask);
}

void PhysicsWorld::Impl::RebuildBody(BodyRecord& b) {
    std::sort(b.solids.begin(), b.solids.end(),
              [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    RemoveFromWorld(b);
    std::unique_ptr<btCompoundShape> old = std::move(b.compound);
    const Transform& owner = b.owner->GetTransform();
    const Vec3 scale = b.lastWorld.scale;
    b.placedScale = scale;
    const uint64_t epoch = engine.PlacementEpoch();
    float inner = std::numeric_limits<float>::max();
    if (!b.solids.empty()) {
        relativePlacements.Reset(owner, scale);
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRecord& c = *b.solids[i];
            c.childIndex = static_cast<int>(i);
            // A child that moved out from under the body is sorted out by the next Resolve.
            if (relativePlacements.Get(c.collider->GetTransform(), c.placement))
                c.placedAt = epoch;
            else
                membershipDirty = true;
            UpdateShape(c, c.placement.scale);
            c.builtCenter = c.collider->center;
            c.local = ToBt(c.placement, c.builtCenter);
            b.compound->addChildShape(c.local, c.shape.get());
            inner = std::min(inner, InnerRadius(*c.shape));
        }
        b.rigid->setCollisionShape(b.compound.get());
        // Continuous detection only for steps longer than the thinnest part.
        b.rigid->setCcdMotionThreshold(inner);
        b.rigid->setCcdSweptSphereRadius(0.5f * inner);
    } else {
        b.rigid->setCollisionShape(b.empty.get());
        b.rigid->setCcdMotionThreshold(0);
    }
    b.dirty = false;
    if (b.configured) {
        SetMassProps(b);
        AddToWorld(b);
    }
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    ApplySettings(b);
    Transform& tr = b.owner->GetTransform();
    bool driven = false;
    if (rb.movePosition_) {
        tr.SetPosition(*rb.movePosition_);
        rb.movePosition_.reset();
        driven = true;
    }
    if (rb.moveRotation_) {
        tr.SetRotation(*rb.moveRotation_);
        rb.moveRotation_.reset();
        driven = true;
    }
    // Nothing up the owner's chain changed since its placement was last written or read: it is
    // that one (a resting or sleeping-still body costs no composing).
    const Placement placed = b.worldSeenAt != 0 && Unmoved(tr, nullptr, b.worldSeenAt)
                                 ? b.lastWorld
                                 : WorldPlacement(tr);
    if (placed != b.lastWorld) {
        // A kinematic body driven by MovePosition / MoveRotation keeps its old placement as the
        // start of the motion, so Bullet derives the velocity that pushes what it meets. Any
        // other move is a teleport.
        btTransform t = ToBt(placed, Vec3{});
        b.rigid->setWorldTransform(t);
        if (!b.applied.kinematic || !driven) b.rigid->setInterpolationWorldTransform(t);
        b.lastWorld = placed;
    }
    b.worldSeenAt = engine.PlacementEpoch();

    bool moved = false;
    placements.Reset(tr, placed.scale);
    // A child whose chain up to the body is as it was, in the same scale, with the same fields,
    // would compose to the placement it has: only the others are composed again.
    const bool sameScale = placed.scale == b.placedScale;
    b.placedScale = placed.scale;
    const uint64_t epoch = engine.PlacementEpoch();
    // Nothing below the owner changed since the children were last looked at: every child's
    // chain is as it was then, so only their fields need a look, not their chains.
    const bool stillBelow =
        sameScale && b.childrenSeenAt != 0 && tr.BelowChangedAt() <= b.childrenSeenAt;
    b.childrenSeenAt = engine.TakeChangeGeneration();
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRecord& c = *b.solids[i];
        const Collider& col = *c.collider;
        const bool chainStill =
            stillBelow ? c.placedAt != 0 : Unmoved(col.GetTransform(), &tr, c.placedAt);
        if (sameScale && c.shape && chainStill && col.center == c.builtCenter &&
            col.Shape() == c.builtShape)
            continue;
        Placement rel;
        if (!placements.Get(col.GetTransform(), rel)) {
            membershipDirty = true;
            continue;
        }
        c.placedAt = epoch;
        if (UpdateShape(c, rel.scale)) b.dirty = true;
        if (rel != c.placement || col.center != c.builtCenter) {
            c.placement = rel;
            c.builtCenter = col.center;
            c.local = ToBt(rel, c.builtCenter);
            if (!b.dirty) b.compound->updateChildTransform(static_cast<int>(i), c.local, false);
            moved = true;
        }
    }
    if (b.dirty)
        RebuildBody(b);
    else if (moved)
        b.compound->recalculateLocalAabb();
    for (ColliderRecord* c : b.triggers)
        SyncTrigger(*c);
    SkipStillGyroscope(*b.rigid);
}

void PhysicsWorld::Impl::SyncStatic(BodyRecord& b) {
    ColliderRecord& c = *b.solids[0];
    const Collider& col = *c.collider;
    const Transform& t = col.GetTransform();
    // Unmoved up to the root, under no new body and with the same fields: nothing would change.
    if (c.bodiesSeen == bodiesVersion && Unmoved(t, nullptr, c.placedAt) &&
        col.center == c.builtCenter && col.Shape() == c.builtShape)
        return;
    const bool underBody = UnderBody(t);
    if (underBody) membershipDirty = true;
    c.bodiesSeen = underBody ? 0 : bodiesVersion;
    const Placement placed = WorldPlacement(t);
    c.placedAt = engine.PlacementEpoch();
    if (UpdateShape(c, placed.scale))
        ReplaceObjectShape(*b.object, c.shape.get(), btBroadphaseProxy::StaticFilter, kStaticMask);
    if (placed != c.placement || col.center != c.builtCenter) {
        c.placement = placed;
        c.builtCenter = col.center;
        c.local = ToBt(placed, c.builtCenter);
        b.object->setWorldTransform(c.local);
    }
}

// With a body, `placement` is relative to it and comes from the cache SyncBody has just reset;
// without one it is in world space.
void PhysicsWorld::Impl::SyncTrigger(ColliderRecord& c) {
    const Collider& col = *c.collider;
    const Transform& t = col.GetTransform();
    Placement p;
    if (c.body) {
        if (!placements.Get(t, p)) {
            membershipDirty = true;
            return;
        }
    } else {
        if (UnderBody(t)) membershipDirty = true;
        p = WorldPlacement(t);
    }
    if (UpdateShape(c, p.scale))
        ReplaceObjectShape(*c.ghost, c.shape.get(), btBroadphaseProxy::SensorTrigger,
                           btBroadphaseProxy::AllFilter);
    if (p != c.placement || col.center != c.builtCenter) {
        c.placement = p;
        c.builtCenter = col.center;
        c.local = ToBt(p, c.builtCenter);
    }
    // Set even when nothing local changed, because the body itself may have moved: body at x = 5,
    // local offset 1, no rotation, ghost at x = 6.
    c.ghost->setWorldTransform(c.body ? c.body->object->getWorldTransform() * c.local : c.local);
}

void PhysicsWorld::Impl::WriteBack(BodyRecord& b) {
    const btTransform& t = b.rigid->getWorldTransform();
    Vec3 p = FromBt(t.getOrigin());
    Quat q = FromBt(t.getRotation());
    Transform& tr = b.owner->GetTransform();
    if (!tr.Parent()) {
        tr.SetLocalPosition(p);
        tr.SetLocalRotation(q);
        // A root's world placement is its local one: composing it would give the same values
        // (the signs of zeros aside, which compare equal; it is only compared).
        b.lastWorld = {tr.LocalPosition(), tr.LocalRotation(), tr.LocalScale()};
    } else {
        // SetPosition and SetRotation, with both local values worked out before either is
        // written: the parent's world placement is then composed once, not again for the second.
        const Transform& parent = *tr.Parent();
        const Vec3 local = parent.InverseTransformPoint(p);
        const Quat localRotation = Quat::Inverse(parent.Rotation()) * q;
        tr.SetLocalPosition(local);
        tr.SetLocalRotation(localRotation);
        b.lastWorld = WorldPlacement(tr);
    }
    b.worldSeenAt = engine.PlacementEpoch();
    for (ColliderRecord* c : b.triggers)
        c->ghost->setWorldTransform(t * c->local);
}

}  // namespace Platform
