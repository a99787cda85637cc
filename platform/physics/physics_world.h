#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/vec.h"
#include "platform/physics/physics_settings.h"
#include "platform/scene/engine_system.h"

class btDiscreteDynamicsWorld;

namespace Platform {

class Collider;
class Engine;
class Joint;
class Rigidbody;

/// Every layer of a layer mask.
inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// The physics of one engine, on Bullet. Created on first use through
/// `engine.System<PhysicsWorld>()`. Each physics step:
///   1. writes the scene graph into the simulation: the settings, kinematic bodies, moved
///      objects, the placement of every child collider and of every static collider, joints;
///   2. advances the simulation by one fixed step;
///   3. writes the dynamic bodies back to their objects' transforms;
///   4. reports, in this order: contact begins (OnCollisionEnter, to the components of both
///      bodies' objects), trigger leaves, trigger enters (OnTriggerExit / OnTriggerEnter, to
///      the components of both colliders' objects and of their rigid bodies' objects).
/// Hooks may create, destroy, enable, disable and move anything; reports for what they
/// destroyed are dropped.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The settings used from the next step on.
    PhysicsSettings& Settings();
    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    /// The colliders (triggers included) that overlap the sphere, on objects whose layer bit is
    /// set in `layerMask`, in the order they were enabled. Sees the placements of the last
    /// physics step. A negative radius finds nothing.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                         uint32_t layerMask = kAllLayers);

    void PhysicsStep(float dt) override;

    /// Called in every step with the Bullet world as it is about to be stepped (everything
    /// written into it) and the step's length: for tools that mirror the simulation, such as
    /// the benchmark that steps the same worlds in bare Bullet. Empty: none.
    using StepObserver = std::function<void(btDiscreteDynamicsWorld& world, float dt)>;
    void ObserveSteps(StepObserver observer);

    struct Impl;

private:
    friend class Collider;
    friend class Joint;
    friend class Rigidbody;

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);

    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
