#pragma once

#include <memory>
#include <vector>

#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/reports.h"
#include "platform/physics/trigger_tracker.h"

namespace Platform {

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
