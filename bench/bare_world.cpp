/*
 * Tells the physics worlds it is shown apart by a hash, keeps one copy of each, and later steps
 * those copies in fresh Bullet worlds while timing them. The hash covers shape kinds, collision
 * flags and filters, joint kinds and the step length; it decides whether a step prolongs the
 * current stretch, returns to a world already copied or needs a new copy. Copies name bodies by
 * index and hold no pointers into the source world, so they can outlive it. Replay builds a world
 * for each stretch, runs as many steps as were recorded and drops it.
 */
#include "bench/bare_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>
#include <time.h>

#include <algorithm>

namespace {

// Time of the calling thread alone, so waiting and work on other threads do not enter the result.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// FNV-1a over the values that make a world what it is (not where its bodies are).
struct Signature {
    uint64_t h = 1469598103934665603ull;
    // Feeds the value byte by byte, lowest first. The order of calls matters: the same values
    // added in another order give another signature.
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

// Only the kind and the nesting enter the hash, not sizes or child placements. The child count
// goes in before the children, so a box beside a compound of one sphere (2, box, compound 1,
// sphere) differs from three children with an empty compound in the middle (3, box, compound 0,
// sphere).
void AddShape(Signature& s, const btCollisionShape& shape) {
    s.Add(static_cast<uint64_t>(shape.getShapeType()));
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        s.Add(static_cast<uint64_t>(compound.getNumChildShapes()));
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            AddShape(s, *compound.getChildShape(i));
    }
}

// The signature and the copy must leave out the same objects, so both use this test.
bool Ghost(const btCollisionObject& o) {
    return o.getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
}

}  // namespace

// Shapes ------------------------------------------------------------------------------------

struct ShapeCopy {
    int type = EMPTY_SHAPE_PROXYTYPE;
    btVector3 size{0, 0, 0};  // box: half extents with margin; capsule: radius, half height
    int upAxis = 1;
    float radius = 0;
    float margin = 0.04f;
    // Runs parallel to `placements`: child i sits at placement i.
    std::vector<ShapeCopy> children;
    std::vector<btTransform> placements;

    static ShapeCopy Of(const btCollisionShape& shape) {
        ShapeCopy c;
        c.type = shape.getShapeType();
        c.margin = shape.getMargin();
        switch (c.type) {
            case BOX_SHAPE_PROXYTYPE:
                // The outer size is what the btBoxShape constructor expects, as it subtracts the
                // margin itself.
                c.size = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& capsule = static_cast<const btCapsuleShape&>(shape);
                c.upAxis = capsule.getUpAxis();
                c.radius = capsule.getRadius();
                // Bullet's half height covers the cylinder without its caps, while the
                // constructors take the whole cylinder height, so Build doubles it. Radius 0.3 and
                // half height 0.5 become a capsule of (0.3, 1.0), 1.6 long from end to end.
                c.size = {capsule.getRadius(), capsule.getHalfHeight(), 0};
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE:
                c.radius = static_cast<const btSphereShape&>(shape).getRadius();
                break;
            case COMPOUND_SHAPE_PROXYTYPE: {
                const auto& compound = static_cast<const btCompoundShape&>(shape);
                for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                    c.children.push_back(Of(*compound.getChildShape(i)));
                    c.placements.push_back(compound.getChildTransform(i));
                }
                break;
            }
            // Other kinds keep only type and margin, and Build makes an empty shape of them.
            default:
                break;
        }
        return c;
    }

    // Builds the shape (and its children) into `owned`; returns it.
    btCollisionShape* Build(std::vector<std::unique_ptr<btCollisionShape>>& owned) const {
        std::unique_ptr<btCollisionShape> shape;
        switch (type) {
            case BOX_SHAPE_PROXYTYPE:
                // The constructor first applies Bullet's default margin; setMargin below then
                // refits the inner box and leaves the outer size alone. A half extent of 0.5 with
                // margin 0.01 ends with an inner extent of 0.49.
                shape = std::make_unique<btBoxShape>(size);
                break;
            case CAPSULE_SHAPE_PROXYTYPE:
                if (upAxis == 0)
                    shape = std::make_unique<btCapsuleShapeX>(size.x(), 2 * size.y());
                else if (upAxis == 2)
                    shape = std::make_unique<btCapsuleShapeZ>(size.x(), 2 * size.y());
                else
                    shape = std::make_unique<btCapsuleShape>(size.x(), 2 * size.y());
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                shape = std::make_unique<btSphereShape>(radius);
                break;
            case COMPOUND_SHAPE_PROXYTYPE: {
                // The compound keeps plain pointers to its children, so `owned` has to hold them
                // for as long as the compound is used.
                auto compound =
                    std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
                for (size_t i = 0; i < children.size(); ++i)
                    compound->addChildShape(placements[i], children[i].Build(owned));
                shape = std::move(compound);
                break;
            }
            default:
                shape = std::make_unique<btEmptyShape>();
                break;
        }
        // Our shapes carry their size, never a scaling; a box keeps the margin it was given
        // (spheres and capsules are all margin).
        if (type == BOX_SHAPE_PROXYTYPE) shape->setMargin(margin);
        // Children land in `owned` ahead of their compound. When the vector grows only the
        // unique_ptrs move, so the pointers already handed out stay valid.
        owned.push_back(std::move(shape));
        return owned.back().get();
    }
};

// Bodies and joints ---------------------------------------------------------------------------

struct BodyCopy {
    // False for a plain collision object, which has no mass, velocities or damping to copy and
    // cannot carry a joint.
    bool rigid = false;
    ShapeCopy shape;
    btTransform placement = btTransform::getIdentity();
    btVector3 linearVelocity{0, 0, 0}, angularVelocity{0, 0, 0}, gravity{0, 0, 0};
    btVector3 inertia{0, 0, 0}, angularFactor{1, 1, 1}, linearFactor{1, 1, 1};
    float mass = 0, linearDamping = 0, angularDamping = 0;
    float friction = 0.5f, restitution = 0, rollingFriction = 0, spinningFriction = 0;
    float ccdThreshold = 0, ccdRadius = 0, contactThreshold = 0;
    // Group and mask keep these defaults when the source object has no broadphase proxy to read
    // them from.
    int collisionFlags = 0, bodyFlags = 0, activation = ACTIVE_TAG, group = 1, mask = -1;
};

struct JointCopy {
    int type = HINGE_CONSTRAINT_TYPE;
    int a = -1, b = -1;  // body indices; -1: Bullet's fixed body
    btTransform frameA = btTransform::getIdentity(), frameB = btTransform::getIdentity();
    float limits[3] = {0, 0, 0};  // hinge: low, high; cone: swing span 1, 2, twist span
    float erp = 0.2f;
    // Without its own value a joint follows the solver's global ERP, so `erp` is applied only when
    // the source had set one.
    bool erpSet = false;
    // -1 is Bullet's mark for no override: the joint runs the solver's usual number of iterations.
    int iterations = -1;
    bool noCollision = false;
    bool enabled = true;
};

struct BareWorldRecorder::Copy {
    std::vector<BodyCopy> bodies;
    std::vector<JointCopy> joints;
    btContactSolverInfo solver;
    btVector3 gravity{0, 0, 0};

    static std::unique_ptr<Copy> Of(btDiscreteDynamicsWorld& world) {
        auto copy = std::make_unique<Copy>();
        copy->solver = world.getSolverInfo();
        copy->gravity = world.getGravity();
        // Grows in step with copy->bodies, so a position here is a body index. For a trigger
        // followed by bodies A and B, A is 0 and B is 1.
        std::vector<const btCollisionObject*> index;
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject& o = *objects[i];
            if (Ghost(o)) continue;
            BodyCopy b;
            b.shape = ShapeCopy::Of(*o.getCollisionShape());
            b.placement = o.getWorldTransform();
            b.friction = o.getFriction();
            b.restitution = o.getRestitution();
            b.rollingFriction = o.getRollingFriction();
            b.spinningFriction = o.getSpinningFriction();
            b.ccdThreshold = o.getCcdMotionThreshold();
            b.ccdRadius = o.getCcdSweptSphereRadius();
            b.contactThreshold = o.getContactProcessingThreshold();
            b.collisionFlags = o.getCollisionFlags();
            b.activation = o.getActivationState();
            if (const btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
                b.group = proxy->m_collisionFilterGroup;
                b.mask = proxy->m_collisionFilterMask;
            }
            if (const btRigidBody* rb = btRigidBody::upcast(&o)) {
                b.rigid = true;
                // Static and kinematic bodies have inverse mass 0, which must not be divided by;
                // mass 0 makes the rebuilt body immovable again. An inverse mass of 0.5 gives 2.
                b.mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
                b.inertia = rb->getLocalInertia();
                b.linearVelocity = rb->getLinearVelocity();
                b.angularVelocity = rb->getAngularVelocity();
                // Kept for each body, since it may differ from the world's gravity.
                b.gravity = rb->getGravity();
                b.angularFactor = rb->getAngularFactor();
                b.linearFactor = rb->getLinearFactor();
                b.linearDamping = rb->getLinearDamping();
                b.angularDamping = rb->getAngularDamping();
                b.bodyFlags = rb->getFlags();
            }
            copy->bodies.push_back(std::move(b));
            index.push_back(&o);
        }
        // Gives -1 for a body that is not among those copied, such as Bullet's shared fixed body.
        auto indexOf = [&](const btRigidBody& rb) {
            auto it = std::find(index.begin(), index.end(), &rb);
            return it == index.end() ? -1 : static_cast<int>(it - index.begin());
        };
        for (int i = 0; i < world.getNumConstraints(); ++i) {
            btTypedConstraint& c = *world.getConstraint(i);
            JointCopy j;
            j.type = c.getConstraintType();
            j.a = indexOf(c.getRigidBodyA());
            j.b = indexOf(c.getRigidBodyB());
            j.iterations = c.getOverrideNumSolverIterations();
            j.enabled = c.isEnabled();
            btRigidBody& own = c.getRigidBodyB();
            // Bullet does not store whether linked bodies may collide, but addConstraint registers
            // the joint with its bodies only when that collision is switched off. Finding the
            // joint among the body's references therefore recovers the setting.
            for (int r = 0; r < own.getNumConstraintRefs(); ++r)
                if (own.getConstraintRef(r) == &c) j.noCollision = true;
            if (j.type == HINGE_CONSTRAINT_TYPE) {
                auto& hinge = static_cast<btHingeConstraint&>(c);
                j.frameA = hinge.getAFrame();
                j.frameB = hinge.getBFrame();
                j.limits[0] = hinge.getLowerLimit();
                j.limits[1] = hinge.getUpperLimit();
                if (hinge.getFlags() & BT_HINGE_FLAGS_ERP_NORM) {
                    j.erp = hinge.getParam(BT_CONSTRAINT_ERP, -1);
                    j.erpSet = true;
                }
            } else if (j.type == CONETWIST_CONSTRAINT_TYPE) {
                auto& cone = static_cast<btConeTwistConstraint&>(c);
                j.frameA = cone.getAFrame();
                j.frameB = cone.getBFrame();
                j.limits[0] = cone.getSwingSpan1();
                j.limits[1] = cone.getSwingSpan2();
                j.limits[2] = cone.getTwistSpan();
                // One ERP value serves all three linear axes, so reading axis 0 is enough.
                if (cone.getFlags() & BT_CONETWIST_FLAGS_LIN_ERP) {
                    j.erp = cone.getParam(BT_CONSTRAINT_ERP, 0);
                    j.erpSet = true;
                }
            } else {
                continue;  // no other kind is in the game's worlds
            }
            // Body B must be among the copied bodies; only A may fall back to the fixed body when
            // the joint is rebuilt.
            if (j.b < 0) continue;
            copy->joints.push_back(j);
        }
        return copy;
    }
};

namespace {

// A world of its own, built from a copy, with nothing but Bullet.
struct BareWorld {
    // Member order matters: the world points at the four members before it, and destruction runs
    // backwards, so joints go first, then objects, then the shapes they use, and the world after
    // them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    explicit BareWorld(const BareWorldRecorder::Copy& copy) {
        world.getSolverInfo() = copy.solver;
        world.setGravity(copy.gravity);
        // Same indices as copy.bodies, with null for plain collision objects, so joints can look
        // their bodies up directly.
        std::vector<btRigidBody*> bodies;
        for (const BodyCopy& b : copy.bodies) {
            btCollisionShape* shape = b.shape.Build(shapes);
            if (b.rigid) {
                // With no motion state the body takes its start from m_startWorldTransform.
                btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, b.inertia);
                info.m_startWorldTransform = b.placement;
                auto body = std::make_unique<btRigidBody>(info);
                // Both kinds of flags have to be set before addRigidBody, which reads them to
                // decide whether the body is static and whether it receives the world's gravity.
                body->setFlags(b.bodyFlags);
                body->setCollisionFlags(b.collisionFlags);
                body->setDamping(b.linearDamping, b.angularDamping);
                body->setAngularFactor(b.angularFactor);
                body->setLinearFactor(b.linearFactor);
                body->setFriction(b.friction);
                body->setRestitution(b.restitution);
                body->setRollingFriction(b.rollingFriction);
                body->setSpinningFriction(b.spinningFriction);
                body->setCcdMotionThreshold(b.ccdThreshold);
                body->setCcdSweptSphereRadius(b.ccdRadius);
                body->setContactProcessingThreshold(b.contactThreshold);
                body->forceActivationState(b.activation);
                world.addRigidBody(body.get(), b.group, b.mask);
                // Must follow addRigidBody, which overwrites the gravity of a moving body with the
                // world's unless its flags forbid it.
                body->setGravity(b.gravity);
                body->setLinearVelocity(b.linearVelocity);
                body->setAngularVelocity(b.angularVelocity);
                bodies.push_back(body.get());
                objects.push_back(std::move(body));
            } else {
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(shape);
                object->setWorldTransform(b.placement);
                object->setCollisionFlags(b.collisionFlags);
                object->setFriction(b.friction);
                object->setRestitution(b.restitution);
                world.addCollisionObject(object.get(), b.group, b.mask);
                bodies.push_back(nullptr);
                objects.push_back(std::move(object));
            }
        }
        for (const JointCopy& j : copy.joints) {
            btRigidBody* b = bodies[static_cast<size_t>(j.b)];
            // A plain collision object cannot be the B side of a joint, so such a joint is
            // dropped; a missing A becomes the fixed body.
            if (!b) continue;
            btRigidBody& a = j.a >= 0 && bodies[static_cast<size_t>(j.a)]
                                 ? *bodies[static_cast<size_t>(j.a)]
                                 : btTypedConstraint::getFixedBody();
            std::unique_ptr<btTypedConstraint> c;
            if (j.type == HINGE_CONSTRAINT_TYPE) {
                auto hinge = std::make_unique<btHingeConstraint>(a, *b, j.frameA, j.frameB);
                hinge->setLimit(j.limits[0], j.limits[1]);
                if (j.erpSet) hinge->setParam(BT_CONSTRAINT_ERP, j.erp, -1);
                c = std::move(hinge);
            } else {
                auto cone = std::make_unique<btConeTwistConstraint>(a, *b, j.frameA, j.frameB);
                cone->setLimit(j.limits[0], j.limits[1], j.limits[2]);
                if (j.erpSet)
                    for (int axis = 0; axis < 3; ++axis)
                        cone->setParam(BT_CONSTRAINT_ERP, j.erp, axis);
                c = std::move(cone);
            }
            c->setOverrideNumSolverIterations(j.iterations);
            c->setEnabled(j.enabled);
            // Passing the recovered setting again keeps joined bodies from colliding exactly where
            // the source did.
            world.addConstraint(c.get(), j.noCollision);
            joints.push_back(std::move(c));
        }
    }

    // The objects are freed before the world is, so they have to leave it here, while both still
    // exist. Joints go first because removing one also clears its references in the bodies.
    ~BareWorld() {
        for (auto& j : joints)
            world.removeConstraint(j.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

}  // namespace

BareWorldRecorder::BareWorldRecorder() = default;
// Defined here, where Copy is a complete type, because destroying the unique_ptrs needs it.
BareWorldRecorder::~BareWorldRecorder() = default;

size_t BareWorldRecorder::Worlds() const {
    return copies_.size();
}

void BareWorldRecorder::BeforeStep(btDiscreteDynamicsWorld& world, float dt) {
    // Positions, velocities and masses stay out, so a world that merely moves keeps its signature.
    Signature s;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& o = *objects[i];
        if (Ghost(o)) continue;
        s.Add(static_cast<uint64_t>(o.getCollisionFlags()));
        // The group fills the high 32 bits and the mask the low ones: group 1 with mask -1 gives
        // 0x00000001FFFFFFFF. The casts to uint32_t keep a negative mask from spreading its sign
        // over the group.
        if (const btBroadphaseProxy* proxy = o.getBroadphaseHandle())
            s.Add(static_cast<uint64_t>(static_cast<uint32_t>(proxy->m_collisionFilterGroup))
                      << 32 |
                  static_cast<uint32_t>(proxy->m_collisionFilterMask));
        AddShape(s, *o.getCollisionShape());
    }
    for (int i = 0; i < world.getNumConstraints(); ++i)
        s.Add(static_cast<uint64_t>(world.getConstraint(i)->getConstraintType()));
    uint32_t bits;
    static_assert(sizeof bits == sizeof dt);
    // Hashes the exact bit pattern; converting the value to an integer would turn every step
    // shorter than a second into 0.
    __builtin_memcpy(&bits, &dt, sizeof bits);
    s.Add(bits);

    // The empty test covers the first step, when `last_` holds no signature yet. Steps over worlds
    // A, A, B, A give three stretches of 2, 1 and 1 steps, but only two copies.
    if (stretches_.empty() || s.h != last_) {
        auto it = std::find(signatures_.begin(), signatures_.end(), s.h);
        // signatures_ and copies_ share their indices. For an unknown world this is the old size,
        // which is the place the new copy takes, so it also holds after the push.
        size_t copy = static_cast<size_t>(it - signatures_.begin());
        if (it == signatures_.end()) {
            signatures_.push_back(s.h);
            // Taken once, before the step runs. A later stretch over the same signature replays
            // from this first state, not from where the world stood by then.
            copies_.push_back(Copy::Of(world));
        }
        // Starts at 0 steps because the increment below counts the current one.
        stretches_.push_back({copy, 0, dt});
        last_ = s.h;
    }
    ++stretches_.back().steps;
    ++steps_;
    // Counts joints of any kind, including those the copy leaves out.
    if (world.getNumConstraints() > 0) ++jointSteps_;
    seconds_ += dt;
}

double BareWorldRecorder::Replay() const {
    double cpu = 0;
    for (const Stretch& s : stretches_) {
        // Built before the clock is read and destroyed after the time is added, so neither enters
        // the sum.
        BareWorld bare(*copies_[s.copy]);
        const double start = CpuSeconds();
        // At most one substep, with a fixed length equal to the time passed, makes each call
        // exactly one solver step with nothing left over to interpolate.
        for (size_t i = 0; i < s.steps; ++i)
            bare.world.stepSimulation(s.dt, 1, s.dt);
        cpu += CpuSeconds() - start;
    }
    return cpu;
}
