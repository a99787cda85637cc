// One physics step of a fight-like scene: two bodies of 15 box colliders each whose joints move
// every step, on a floor beside two trampolines. Our layer against the same scene driven
// straight through Bullet, the least any engine on Bullet must do for it. Then one step of a
// jointed ragdoll.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/ball_joint.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

// Each benchmark builds its scene once, then times iterations that reset the bodies when due, pose
// the joints if it has a pose table, and take one step of kStep. OursStep and BareBulletStep read
// the same parts, starts, static boxes and poses, so a change to those tables changes both sides
// of the comparison. The first moves transforms and leaves the colliders to the engine; the second
// composes the placements itself and writes them into a compound shape. RagdollStep has its own
// table, with a body for each limb. Both figure tables must list a parent before its children,
// since the loops look parents up among the entries already handled.
constexpr float kStep = 0.02f;
// At 0.02 s a step, one cycle takes 1.28 simulated seconds.
constexpr int kPoseFrames = 64;   // the joints cycle through this many placements
// That is 10 simulated seconds. 500 is no multiple of 64, so resets meet different poses: step 500
// uses pose 52.
constexpr int kResetEvery = 500;  // steps between putting the bodies back at the start

// Positions are relative to the parent part, and sizes are full edge lengths.
struct Part {
    const char* name;
    int parent;  // index into the part list, -1: the body's root
    Vec3 position;
    Vec3 size;
    // A part without a joint keeps its own rotation but still swings with its parent, as 3LDA does
    // under 2LA.
    bool joint;  // rotated every step
};

// A fighter-like figure: torso, head, two three-part arms and two three-part legs.
const std::array<Part, 15> kParts = {{
    {"2SPINE", -1, {0, 0, 0}, {0.4f, 0.5f, 0.25f}, false},
    {"2CHEST", -1, {0, 0.45f, 0}, {0.45f, 0.4f, 0.25f}, false},
    {"1HEAD", -1, {0, 0.85f, 0}, {0.25f, 0.25f, 0.25f}, false},
    {"2LS", -1, {-0.32f, 0.6f, 0}, {0.15f, 0.15f, 0.15f}, true},
    {"2LA", 3, {0, -0.3f, 0}, {0.12f, 0.4f, 0.12f}, true},
    {"3LDA", 4, {0, -0.4f, 0}, {0.1f, 0.35f, 0.1f}, false},
    {"2RS", -1, {0.32f, 0.6f, 0}, {0.15f, 0.15f, 0.15f}, true},
    {"2RA", 6, {0, -0.3f, 0}, {0.12f, 0.4f, 0.12f}, true},
    {"3RDA", 7, {0, -0.4f, 0}, {0.1f, 0.35f, 0.1f}, false},
    {"2LL", -1, {-0.12f, -0.3f, 0}, {0.15f, 0.45f, 0.15f}, true},
    {"2LDL", 9, {0, -0.45f, 0}, {0.13f, 0.4f, 0.13f}, true},
    {"1LDDL", 10, {0, -0.3f, 0.05f}, {0.12f, 0.1f, 0.25f}, false},
    {"2RL", -1, {0.12f, -0.3f, 0}, {0.15f, 0.45f, 0.15f}, true},
    {"2RDL", 12, {0, -0.45f, 0}, {0.13f, 0.4f, 0.13f}, true},
    {"1RDDL", 13, {0, -0.3f, 0.05f}, {0.12f, 0.1f, 0.25f}, false},
}};

// In the rest pose the soles lie 1.10 below the root (0.3 + 0.45 + 0.3, plus half the foot's 0.1),
// so at 1.12 the figures start 0.02 above the floor.
const std::array<Vec3, 2> kStarts = {Vec3{-1, 1.12f, 0}, Vec3{1, 1.12f, 0}};

struct StaticBox {
    Vec3 position;
    Vec3 size;
};
// The floor's centre is half its thickness below zero, which puts its top at y = 0; the other two
// boxes stand on it and rise to 0.2.
const std::array<StaticBox, 3> kStatics = {{
    {{0, -0.5f, 0}, {20, 1, 20}},         // floor
    {{-4, 0.1f, 0}, {1.5f, 0.2f, 1.5f}},  // trampolines
    {{4, 0.1f, 0}, {1.5f, 0.2f, 1.5f}},
}};

// Joint rotations: a swing about x, each part in its own phase.
std::vector<std::array<Quat, kParts.size()>> PoseTable() {
    // Filled before the timed loop, so the sines cost the steps nothing.
    std::vector<std::array<Quat, kParts.size()>> table(kPoseFrames);
    for (int f = 0; f < kPoseFrames; ++f)
        for (size_t i = 0; i < kParts.size(); ++i) {
            // One full turn over the 64 frames, so the last pose leads smoothly into the first;
            // adding the index shifts each part by one radian. Part 3 gets 25 * sin(3), about 3.5,
            // in frame 0 and about -24.7 in frame 16.
            float phase = 6.2831853f * static_cast<float>(f) / kPoseFrames + static_cast<float>(i);
            table[static_cast<size_t>(f)][i] =
                kParts[i].joint ? Quat::Euler(25 * std::sin(phase), 0, 0) : Quat::Identity();
        }
    return table;
}

// The shape our colliders build for a box (margin kept inside thin boxes).
std::unique_ptr<btBoxShape> MakeBox(Vec3 size) {
    // Bullet takes half extents, hence the division.
    btVector3 half(size.x / 2, size.y / 2, size.z / 2);
    auto box = std::make_unique<btBoxShape>(half);
    // The margin is at most a quarter of the thinnest half extent: a foot 0.1 high has a half
    // extent of 0.05 and gets 0.0125, while the floor stays at 0.04.
    box->setMargin(std::min(0.04f, 0.25f * half[half.minAxis()]));
    return box;
}

void OursStep(benchmark::State& state) {
    Engine engine;
    // The loop steps this system directly instead of running whole frames, so the rest of a frame
    // isn't timed.
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    for (const StaticBox& s : kStatics) {
        SceneObject& o = engine.CreateObject("Static");
        o.GetTransform().SetPosition(s.position);
        o.AddComponentWith<BoxCollider>([&](BoxCollider& b) { b.size = s.size; });
    }
    std::array<Rigidbody*, 2> bodies{};
    std::array<std::array<Transform*, kParts.size()>, 2> parts{};
    for (size_t b = 0; b < 2; ++b) {
        SceneObject& root = engine.CreateObject(b == 0 ? "Player" : "IICharacter");
        root.GetTransform().SetPosition(kStarts[b]);
        bodies[b] = &root.AddComponent<Rigidbody>();
        // Only the root has a Rigidbody; the 15 parts below it carry just colliders. Part 4, say,
        // finds its parent in parts[b][3], filled one round earlier.
        for (size_t i = 0; i < kParts.size(); ++i) {
            const Part& p = kParts[i];
            SceneObject* parent =
                p.parent < 0 ? &root : &parts[b][static_cast<size_t>(p.parent)]->GetObject();
            SceneObject& o = engine.CreateObject(p.name, parent);
            o.GetTransform().SetLocalPosition(p.position);
            o.AddComponentWith<BoxCollider>([&](BoxCollider& c) { c.size = p.size; });
            parts[b][i] = &o.GetTransform();
        }
    }
    const auto poses = PoseTable();
    int64_t step = 0;
    for (auto _ : state) {
        // Also true at step 0, so the first iteration sets the start state. The velocities are
        // cleared too, or a body would carry its old motion into the next round.
        if (step % kResetEvery == 0)
            for (size_t b = 0; b < 2; ++b) {
                bodies[b]->SetPosition(kStarts[b]);
                bodies[b]->SetRotation(Quat::Identity());
                bodies[b]->SetVelocity(Vec3::Zero());
                bodies[b]->SetAngularVelocity(Vec3::Zero());
            }
        const auto& pose = poses[static_cast<size_t>(step % kPoseFrames)];
        // Setting the rotations is part of the timed work, since following moving colliders is a
        // cost being compared.
        for (size_t b = 0; b < 2; ++b)
            for (size_t i = 0; i < kParts.size(); ++i)
                if (kParts[i].joint) parts[b][i]->SetLocalRotation(pose[i]);
        world.PhysicsStep(kStep);
        ++step;
    }
    benchmark::DoNotOptimize(bodies[0]->Position());
}

void BareBulletStep(benchmark::State& state) {
    // The world keeps pointers to these four objects, so they are declared before it and outlive
    // it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    // Set before any body is added, because addRigidBody gives a body the world's gravity of that
    // moment.
    world.setGravity(btVector3(0, -9.81f, 0));

    // Bullet holds raw pointers to the shapes. The vector may grow, since that moves only the
    // unique_ptrs and not the shapes they own.
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    for (const StaticBox& s : kStatics) {
        shapes.push_back(MakeBox(s.size));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                         btVector3(s.position.x, s.position.y, s.position.z)));
        // A plain collision object without a body never moves. The exclusive-ors clear two bits
        // from the all-ones mask, so static boxes are not tested against static or kinematic
        // objects.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                                     btBroadphaseProxy::KinematicFilter);
        statics.push_back(std::move(o));
    }

    // The figure's local placements, composed down the hierarchy every step.
    std::array<btTransform, kParts.size()> rest;
    for (size_t i = 0; i < kParts.size(); ++i)
        rest[i] = btTransform(
            btQuaternion::getIdentity(),
            btVector3(kParts[i].position.x, kParts[i].position.y, kParts[i].position.z));
    std::array<std::unique_ptr<btCompoundShape>, 2> compounds;
    std::array<std::unique_ptr<btRigidBody>, 2> bodies;
    for (size_t b = 0; b < 2; ++b) {
        // The first argument gives the compound a bounding-volume tree over its children, the
        // second reserves room for them.
        compounds[b] = std::make_unique<btCompoundShape>(true, static_cast<int>(kParts.size()));
        std::array<btTransform, kParts.size()> placed;
        float inner = 1e9f;
        for (size_t i = 0; i < kParts.size(); ++i) {
            const Part& p = kParts[i];
            // Composes parent and local placement into root space. Part 5 hangs under 4 and 3, so
            // it lands at (-0.32, 0.6 - 0.3 - 0.4, 0), which is (-0.32, -0.1, 0).
            placed[i] = p.parent < 0 ? rest[i] : placed[static_cast<size_t>(p.parent)] * rest[i];
            shapes.push_back(MakeBox(p.size));
            // Ends as the smallest half extent of all the parts, here 0.05 from the boxes 0.1
            // thick.
            inner = std::min(inner, shapes.back()->getHalfExtentsWithMargin()
                                        [shapes.back()->getHalfExtentsWithMargin().minAxis()]);
            compounds[b]->addChildShape(placed[i], shapes.back().get());
        }
        btVector3 inertia;
        // Computed once for mass 1 in the rest pose; the loop doesn't update it as the limbs
        // swing.
        compounds[b]->calculateLocalInertia(1, inertia);
        bodies[b] = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, nullptr, compounds[b].get(), inertia));
        // A body at rest would otherwise fall asleep, and the later steps would measure almost
        // nothing.
        bodies[b]->setActivationState(DISABLE_DEACTIVATION);
        bodies[b]->setDamping(0, 0.05f);
        // Continuous collision starts once a body moves more than this in a step: 0.05 in 0.02 s
        // is 2.5 units per second. The swept sphere, at half that radius, stays inside the
        // thinnest part.
        bodies[b]->setCcdMotionThreshold(inner);
        bodies[b]->setCcdSweptSphereRadius(0.5f * inner);
        world.addRigidBody(bodies[b].get());
    }

    const auto poses = PoseTable();
    std::array<btQuaternion, kParts.size()> joint;
    int64_t step = 0;
    for (auto _ : state) {
        if (step % kResetEvery == 0)
            for (size_t b = 0; b < 2; ++b) {
                btTransform start(btQuaternion::getIdentity(),
                                  btVector3(kStarts[b].x, kStarts[b].y, kStarts[b].z));
                bodies[b]->setWorldTransform(start);
                // The interpolation transform is stored separately, so it is reset too and keeps
                // no trace of the old place.
                bodies[b]->setInterpolationWorldTransform(start);
                bodies[b]->setLinearVelocity(btVector3(0, 0, 0));
                bodies[b]->setAngularVelocity(btVector3(0, 0, 0));
            }
        const auto& pose = poses[static_cast<size_t>(step % kPoseFrames)];
        // Converted once per step and used for both bodies.
        for (size_t i = 0; i < kParts.size(); ++i)
            joint[i] = btQuaternion(pose[i].x, pose[i].y, pose[i].z, pose[i].w);
        for (size_t b = 0; b < 2; ++b) {
            std::array<btTransform, kParts.size()> placed;
            for (size_t i = 0; i < kParts.size(); ++i) {
                // The joint turns the part about its own origin, while the offset from the parent
                // stays as in the rest pose.
                btTransform local(joint[i], rest[i].getOrigin());
                placed[i] = kParts[i].parent < 0
                                ? local
                                : placed[static_cast<size_t>(kParts[i].parent)] * local;
                // False puts off recomputing the compound's bounds, which would otherwise happen
                // for each of the 15 children; one call after the loop does it. Leaving that call
                // out would keep stale bounds.
                compounds[b]->updateChildTransform(static_cast<int>(i), placed[i], false);
            }
            compounds[b]->recalculateLocalAabb();
        }
        // With the fixed step equal to the time passed, a call makes exactly one internal step.
        // The default of 1/60 s would leave a remainder that now and then adds a second one.
        world.stepSimulation(kStep, 1, kStep);
        ++step;
    }
    benchmark::DoNotOptimize(bodies[0]->getWorldTransform().getOrigin());
}

// A knocked-out figure: 11 bodies nested as bones, 10 joints, tumbling onto a floor.
struct Limb {
    // Index into this table, -1 for the pelvis, which has no parent and so no joint.
    int parent;
    Vec3 position;
    // 0 lays the capsule along x, as for the arms, and 1 along y. With -1 the radius and height go
    // unused.
    int direction;  // capsule axis; -1: the pelvis box
    float radius, height;
    bool hinge;
    // The anchor points from the limb back towards its parent: limb 2 sits 0.37 above limb 1 with
    // its anchor at -0.15, so they meet 0.22 above limb 1's centre.
    Vec3 anchor, axis;
};
const std::array<Limb, 11> kRagdoll = {{
    {-1, {0, 3, 0}, -1, 0, 0, false, {}, {}},
    {0, {0, 0.32f, 0}, 1, 0.13f, 0.4f, false, {0, -0.22f, 0}, {0, 1, 0}},
    {1, {0, 0.37f, 0}, 1, 0.1f, 0.25f, false, {0, -0.15f, 0}, {0, 1, 0}},
    {1, {-0.32f, 0.1f, 0}, 0, 0.06f, 0.3f, false, {0.17f, 0, 0}, {-1, 0, 0}},
    {3, {-0.32f, 0, 0}, 0, 0.05f, 0.3f, true, {0.16f, 0, 0}, {0, 1, 0}},
    {1, {0.32f, 0.1f, 0}, 0, 0.06f, 0.3f, false, {-0.17f, 0, 0}, {1, 0, 0}},
    {5, {0.32f, 0, 0}, 0, 0.05f, 0.3f, true, {-0.16f, 0, 0}, {0, -1, 0}},
    {0, {-0.1f, -0.32f, 0}, 1, 0.08f, 0.42f, false, {0, 0.22f, 0}, {0, -1, 0}},
    {7, {0, -0.45f, 0}, 1, 0.07f, 0.42f, true, {0, 0.225f, 0}, {1, 0, 0}},
    {0, {0.1f, -0.32f, 0}, 1, 0.08f, 0.42f, false, {0, 0.22f, 0}, {0, -1, 0}},
    {9, {0, -0.45f, 0}, 1, 0.07f, 0.42f, true, {0, 0.225f, 0}, {1, 0, 0}},
}};

void RagdollStep(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    SceneObject& floor = engine.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.size = {20, 1, 20}; });
    std::vector<SceneObject*> parts;
    std::vector<Rigidbody*> bodies;
    for (const Limb& l : kRagdoll) {
        SceneObject* parent = l.parent < 0 ? nullptr : parts[static_cast<size_t>(l.parent)];
        SceneObject& o = engine.CreateObject("Limb", parent);
        o.GetTransform().SetLocalPosition(l.position);
        if (l.direction < 0)
            o.AddComponentWith<BoxCollider>([](BoxCollider& b) { b.size = {0.32f, 0.2f, 0.2f}; });
        else
            o.AddComponentWith<CapsuleCollider>([&](CapsuleCollider& c) {
                c.radius = l.radius;
                c.height = l.height;
                c.direction = l.direction;
            });
        // Added for every limb, so bodies and parts share the table's indices and a joint can find
        // its parent's body below.
        bodies.push_back(&o.AddComponent<Rigidbody>());
        if (parent) {
            // The cast gives both branches the common type Joint&, without which the conditional
            // would not compile. The shared fields are then set in one place.
            Joint& j = l.hinge
                           ? static_cast<Joint&>(o.AddComponentWith<HingeJoint>([](HingeJoint& h) {
                                 h.useLimits = true;
                                 h.maxLimit = 120;
                             }))
                           : o.AddComponent<BallJoint>();
            j.connectedBody = bodies[static_cast<size_t>(l.parent)];
            j.anchor = l.anchor;
            j.axis = l.axis;
        }
        parts.push_back(&o);
    }
    int64_t step = 0;
    for (auto _ : state) {
        // Thrown again every few seconds, so the steps mix flight, landing and rest.
        if (step % 200 == 0) {
            // The root's switch covers the whole nested figure, so the limbs go back one by one
            // while it is inactive and it returns complete in the start pose. The throw comes
            // after reactivation and is given to the pelvis alone; the joints pull the rest along.
            // 200 steps are 4 simulated seconds.
            parts[0]->SetActive(false);
            for (size_t i = 0; i < parts.size(); ++i) {
                parts[i]->GetTransform().SetLocalPosition(kRagdoll[i].position);
                parts[i]->GetTransform().SetLocalRotation(Quat::Identity());
            }
            parts[0]->SetActive(true);
            bodies[0]->SetVelocity({3, 2, 0});
        }
        world.PhysicsStep(kStep);
        ++step;
    }
    benchmark::DoNotOptimize(bodies[0]->Position());
}

}  // namespace

// Registered without arguments, so each benchmark is one run and its time per iteration is that of
// one step, with the occasional resets averaged in.
BENCHMARK(OursStep);
BENCHMARK(BareBulletStep);
BENCHMARK(RagdollStep);
BENCHMARK_MAIN();
