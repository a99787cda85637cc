#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/reports.h"
#include "platform/physics/trigger_tracker.h"

namespace Platform {

namespace PhysicsDetail {

/// Destroys the record as it always was destroyed when it left (its Bullet objects go now) and
/// makes it anew in the same room: every field starts as a new record's.
template <class Record>
void Renew(Record& r) {
    std::destroy_at(&r);
    std::construct_at(&r);
}

/// A body keeps the room of its child lists: a ragdoll's bodies fill them again.
inline void Renew(BodyRecord& r) {
    std::vector<ColliderRecord*> solids = std::move(r.solids);
    std::vector<ColliderRecord*> triggers = std::move(r.triggers);
    std::destroy_at(&r);
    std::construct_at(&r);
    solids.clear();
    triggers.clear();
    r.solids = std::move(solids);
    r.triggers = std::move(triggers);
}

/// Records of one kind that left the simulation, renewed and waiting to be used again: a
/// collider switched on again (the fighter's capsule at each return) or a ragdoll taking shape
/// allocates no record once warm.
template <class Record>
class SpareRecords {
public:
    /// More than a fight's ragdolls give back; beyond it records are freed.
    static constexpr size_t kKept = 64;

    SpareRecords() { spare_.reserve(kKept); }

    std::unique_ptr<Record> Take() {
        if (spare_.empty()) return std::make_unique<Record>();
        std::unique_ptr<Record> r = std::move(spare_.back());
        spare_.pop_back();
        return r;
    }

    /// Takes `rec` out of `live` (the others keep their order), renewed, or frees it when
    /// enough are kept.
    void Give(std::vector<std::unique_ptr<Record>>& live, const Record* rec) {
        auto it = std::find_if(live.begin(), live.end(),
                               [&](const std::unique_ptr<Record>& r) { return r.get() == rec; });
        if (it == live.end()) return;
        std::unique_ptr<Record> r = std::move(*it);
        live.erase(it);
        if (spare_.size() == kKept) return;
        Renew(*r);
        spare_.push_back(std::move(r));
    }

    size_t Size() const { return spare_.size(); }

private:
    std::vector<std::unique_ptr<Record>> spare_;
};

}  // namespace PhysicsDetail

/// The Bullet world and the records of every enabled rigid body and collider.
struct PhysicsWorld::Impl {
    explicit Impl(Engine& engine);
    ~Impl();

    Engine& engine;
    PhysicsSettings settings;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btGhostPairCallback ghostPairs;

    /// Rigid bodies, in the order they were enabled.
    std::vector<std::unique_ptr<PhysicsDetail::BodyRecord>> bodies;
    /// Bodies of static colliders.
    std::vector<std::unique_ptr<PhysicsDetail::BodyRecord>> statics;
    /// Enabled colliders, in the order they were enabled.
    std::vector<std::unique_ptr<PhysicsDetail::ColliderRecord>> colliders;
    /// Enabled joints, in the order they were enabled.
    std::vector<std::unique_ptr<PhysicsDetail::JointRecord>> joints;
    PhysicsDetail::SpareRecords<PhysicsDetail::BodyRecord> spareBodies;
    PhysicsDetail::SpareRecords<PhysicsDetail::ColliderRecord> spareColliders;
    PhysicsDetail::SpareRecords<PhysicsDetail::JointRecord> spareJoints;
    /// Which collider belongs where must be worked out again (something was enabled,
    /// disabled or moved to another parent).
    bool membershipDirty = false;
    /// Bodies moved since the broadphase last saw them.
    bool boundsStale = false;
    uint64_t nextId = 1;
    /// Rises when a rigid body comes or goes: a static collider may have one above it then.
    uint64_t bodiesVersion = 1;

    StepObserver stepObserver;

    PhysicsDetail::ContactTracker contacts;
    PhysicsDetail::TriggerTracker triggerPairs;
    PhysicsDetail::Reports reports;
    // Scratch lists kept between steps to spare allocations.
    std::vector<PhysicsDetail::Touch> begun;
    std::vector<PhysicsDetail::TriggerPair> overlapping, entered, left;
    std::vector<int> touchedChildren;
    std::vector<std::pair<int, PhysicsDetail::BodyRecord*>> writeOrder;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    /// Placements below the body being synchronised.
    PhysicsDetail::PlacementCache placements;
    /// Placements below a body being rebuilt or a trigger joining one: kept, so that a rebuild
    /// (a knock-out's ragdoll, a collider switched on) allocates nothing once warm.
    PhysicsDetail::PlacementCache relativePlacements;

    btSphereShape queryShape{1};
    btCollisionObject queryObject;

    // Membership (physics_world.cpp).
    void Resolve();
    void Attach(PhysicsDetail::ColliderRecord& c, PhysicsDetail::Role role,
                PhysicsDetail::BodyRecord* body);
    void Detach(PhysicsDetail::ColliderRecord& c);
    bool UnderBody(const Transform& t) const;
    /// No transform from `t` up to (not including) `frame` changed since `since`; false when
    /// `frame` is not above `t` (null: the root).
    static bool Unmoved(const Transform& t, const Transform* frame, uint64_t since);

    // Bodies (body_sync.cpp).
    PhysicsDetail::BodyRecord& CreateBody(Rigidbody& rb);
    void DestroyBody(PhysicsDetail::BodyRecord& b);
    void ApplySettings(PhysicsDetail::BodyRecord& b);
    void RebuildBody(PhysicsDetail::BodyRecord& b);
    void AddToWorld(PhysicsDetail::BodyRecord& b);
    void RemoveFromWorld(PhysicsDetail::BodyRecord& b);
    void SyncBody(PhysicsDetail::BodyRecord& b);
    void SyncStatic(PhysicsDetail::BodyRecord& b);
    /// An attached trigger is synchronised by its body's SyncBody (it uses `placements`).
    void SyncTrigger(PhysicsDetail::ColliderRecord& c);
    void WriteBack(PhysicsDetail::BodyRecord& b);
    /// Builds the collider's shape anew when its fields or its scale changed; true if it did.
    /// The old shape is kept until the compounds that use it are rebuilt.
    bool UpdateShape(PhysicsDetail::ColliderRecord& c, Vec3 scale);
    void SetMassProps(PhysicsDetail::BodyRecord& b);
    void ReplaceObjectShape(btCollisionObject& object, btCollisionShape* shape, int group,
                            int mask);

    // Joints (joint_sync.cpp).
    /// Puts in, updates or takes out each joint's constraint; after the bodies are synchronised.
    void SyncJoints();
    void BuildJoint(PhysicsDetail::JointRecord& j, PhysicsDetail::BodyRecord& own,
                    PhysicsDetail::BodyRecord* connected);
    void ApplyLimits(PhysicsDetail::JointRecord& j);
    void RemoveConstraint(PhysicsDetail::JointRecord& j);
    /// Takes out the constraints that hold `b`, before it leaves.
    void ReleaseJoints(const PhysicsDetail::BodyRecord& b);

    // The step (physics_step.cpp).
    void PreStep();
    void PostStep();
    void GatherTriggers();
    void GatherContacts();
};

}  // namespace Platform
