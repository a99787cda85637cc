#pragma once

namespace Platform {

class Engine;
class SceneObject;

/// A platform facility driven by the engine loop (physics, tweening, input, drawing).
/// Systems are created on first use through Engine::System<T>() and live as long as the engine.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// One physics step of `dt` scaled seconds, after the components' FixedUpdate hooks.
    virtual void PhysicsStep(float /*dt*/) {}
    /// Input and UI events, before the frame hooks.
    virtual void ProcessInput() {}
    /// After routines and scheduled calls, before LateUpdate (tweens run here).
    virtual void AfterUpdate(float /*dt*/) {}
    /// The GUI pass and drawing; nothing headless.
    virtual void Draw() {}
    /// An object is being destroyed (its components are still reachable).
    virtual void ObjectDestroyed(SceneObject& /*object*/) {}
};

}  // namespace Platform
