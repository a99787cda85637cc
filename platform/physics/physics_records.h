#pragma once

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/placement.h"

namespace Platform {
class Rigidbody;
class SceneObject;
}  // namespace Platform

namespace Platform::PhysicsDetail {

struct BodyRecord;

/// What an enabled collider is in the simulation.
enum class Role {
    None,     // its rigid body is disabled: it takes no part
    Child,    // a child shape of its rigid body's compound
    Static,   // a static object of its own
    Trigger,  // a ghost object that reports what is inside it
};

/// The simulation side of one enabled collider. Lives from OnEnable to OnDisable.
struct ColliderRecord {
    Collider* collider = nullptr;
    uint64_t id = 0;
    Role role = Role::None;
    /// Child: the compound's body. Static: its own body. Trigger: the rigid body it moves with,
    /// or null for a static trigger.
    BodyRecord* body = nullptr;
    int childIndex = -1;

    ColliderShape builtShape;
    Vec3 builtScale;
    std::unique_ptr<btCollisionShape> shape;
    /// Child and attached trigger: the object's placement in the body's frame; otherwise its
    /// world placement.
    Placement placement;
    Vec3 builtCenter;
    /// The shape's placement (centre included) in the same frame.
    btTransform local = btTransform::getIdentity();
    std::unique_ptr<btGhostObject> ghost;
    /// The placement epoch when `placement` was last found current (0: never): while no
    /// transform between the collider and its frame changed since, it still is.
    uint64_t placedAt = 0;
    /// Static: the bodies' version when it was last found under no rigid body.
    uint64_t bodiesSeen = 0;
};

/// The settings of a rigid body as last given to the simulation.
struct AppliedSettings {
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    bool useGravity = false;
    bool kinematic = false;
    bool freezeRotation = false;
    Vec3 gravity;
    bool operator==(const AppliedSettings&) const = default;
};

/// The simulation side of a rigid body (with its compound) or of one static collider.
struct BodyRecord {
    uint64_t id = 0;
    /// Null for a static collider's body.
    Rigidbody* rigidbody = nullptr;
    SceneObject* owner = nullptr;
    std::unique_ptr<btCollisionObject> object;
    /// The same object as a rigid body; null for a static collider.
    btRigidBody* rigid = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    /// Compound children in child-index order (a static body holds its one collider here).
    std::vector<ColliderRecord*> solids;
    std::vector<ColliderRecord*> triggers;
    bool inWorld = false;
    /// The children changed: the compound is rebuilt before the next use.
    bool dirty = false;
    bool configured = false;
    /// An invalid mass was reported and has not been corrected since.
    bool massRefused = false;
    AppliedSettings applied;
    /// The owner's world placement as last written to or read from the simulation.
    Placement lastWorld;
    /// The world scale the children's placements were last found in.
    Vec3 placedScale;
    /// The placement epoch when `lastWorld` was last the owner's world placement (0: never):
    /// while nothing up the owner's chain changed since, it still is.
    uint64_t worldSeenAt = 0;
    /// The change generation in which the children were last looked at (0: never): while
    /// nothing below the owner changed since (`Transform::BelowChangedAt`), no child's chain
    /// did.
    uint64_t childrenSeenAt = 0;

    /// The collider of child `index` as a manifold names it, or null.
    ColliderRecord* ChildAt(int index) const {
        if (solids.size() == 1) return solids[0];
        if (index < 0 || static_cast<size_t>(index) >= solids.size()) return nullptr;
        return solids[static_cast<size_t>(index)];
    }
};

/// The record behind a collision object of the world: a body, or a trigger's collider.
inline BodyRecord* BodyOf(const btCollisionObject* o) {
    if (!o || o->getInternalType() == btCollisionObject::CO_GHOST_OBJECT) return nullptr;
    return static_cast<BodyRecord*>(o->getUserPointer());
}
inline ColliderRecord* TriggerOf(const btCollisionObject* o) {
    if (!o || o->getInternalType() != btCollisionObject::CO_GHOST_OBJECT) return nullptr;
    return static_cast<ColliderRecord*>(o->getUserPointer());
}

/// The simulation side of one enabled joint. Lives from OnEnable to OnDisable; its constraint
/// exists while both bodies are simulated.
struct JointRecord {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    /// The bodies the constraint ties; `connected` null for the world.
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    /// What the constraint was built from.
    JointSettings settings;
    Vec3 anchor, axis;
    bool enableCollision = false;
    /// The rest frames in each body (the world's for a joint to the world), before the
    /// twist limits' middle is turned into the connected side.
    btTransform frameConnected, frameOwn;
    /// A joint that cannot hold was reported and has not been corrected since.
    bool refused = false;
};

/// A new shape for `shape` at the object's world scale `scale`.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, Vec3 scale);
/// The radius of the largest sphere around the shape's centre that stays inside it.
float InnerRadius(const btCollisionShape& shape);

}  // namespace Platform::PhysicsDetail
