#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace Platform {

class Collider;
struct Collision;
class Engine;
class Time;
namespace detail {
struct RoutineEntry;
struct ScheduledCall;
template <class T>
struct HookProbe;

/// The frame hooks a component's type overrides, one bit each.
enum : uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kGuiHook = 8,
    kAllHooks = 15,
};
}  // namespace detail

/// Base of every behaviour. The engine calls the hooks below; their order is fixed:
///
///   Awake        once, when created on an active object, or at the first activation
///   OnEnable     each time the component becomes active and enabled (after Awake)
///   Start        once, at the start of the frame after creation, before any other frame hook
///   FixedUpdate  every physics step, before the simulation
///   Update       every frame
///   LateUpdate   every frame, after Update, routines, scheduled calls and tweens
///   OnDisable    each time it stops being active and enabled (also before OnDestroy)
///   OnDestroy    once, when destroyed, if Awake ran
///   OnCollisionEnter / OnTriggerEnter / OnTriggerExit   after the physics step that saw them
///   OnGUI        the immediate-mode GUI pass, after LateUpdate
///
/// Within one phase components run in the order they were created. Copies of a component made
/// from a template are made with its copy constructor, so its fields are its serialised state.
/// The base hooks do nothing; an override may call its base's or not. The frame hooks
/// (FixedUpdate, Update, LateUpdate, OnGUI) reach only the components whose type overrides
/// them, as decided when the type is added (SceneObject::AddComponent<T>).
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const { return object_->GetTransform(); }
    Engine& GetEngine() const { return object_->GetEngine(); }
    const Time& GetTime() const;
    const std::string& Name() const { return object_->Name(); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return object_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return object_->GetComponentsInChildren<T>(includeInactive);
    }

    // Routines ---------------------------------------------------------------------------------
    /// Runs `routine` at once up to its first wait; it then belongs to this component and ends
    /// with it, and stops when its object is deactivated. Returns 0 (and logs an error) on an
    /// inactive object.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Scheduled calls of own operations by name ------------------------------------------------
    /// Calls the operation bound as `name` once after `delay` scaled seconds. Names are views:
    /// a literal longer than a short string does not cost an allocation per call.
    void Invoke(std::string_view name, double delay);
    /// Calls it after `delay`, then every `rate` scaled seconds.
    void InvokeRepeating(std::string_view name, double delay, double rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    /// Makes `method` callable by name through Invoke. Bind in the constructor.
    template <class T>
    void BindOperation(std::string name, void (T::*method)()) {
        operations_.emplace_back(std::move(name),
                                 [method](Component& c) { (static_cast<T&>(c).*method)(); });
    }

    /// For widget parts whose enabling shows or hides what the pointer hits (graphics,
    /// canvases): only their enabling raises the engine's layout version. Call in the
    /// constructor.
    void MarkLayoutPart() { layoutPart_ = true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnGUI() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend struct ComponentHooks;

    bool CallOperation(std::string_view name);

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool dying_ = false;         // its destruction has begun
    bool destroyHookRan_ = false;
    bool layoutPart_ = false;
    uint8_t hooks_ = detail::kAllHooks;  // the frame hooks its type overrides
    std::vector<std::pair<std::string, std::function<void(Component&)>>> operations_;
    // Its own live routines and scheduled calls (owned by the engine), so that stopping and
    // cancelling them costs what it has, not what the whole world has. Never copied.
    std::vector<detail::RoutineEntry*> routines_;
    std::vector<detail::ScheduledCall*> scheduledCalls_;
};

/// How platform facilities (physics, UI, the desktop front end) reach the protected hooks.
struct ComponentHooks {
    static void CollisionEnter(Component& c, const Collision& col) { c.OnCollisionEnter(col); }
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void Gui(Component& c) { c.OnGUI(); }
};

namespace detail {

/// Tells at compile time which frame hooks T overrides: a hook T leaves to Component is a
/// member of Component's type, one T (or a base between) declares is of that class's. Named
/// through this class, derived from T, a protected hook is reachable; one declared private is
/// not, and so is certainly overridden.
template <class T>
struct HookProbe : T {
    using Hook = void (Component::*)();

    static constexpr bool OverridesFixedUpdate() {
        if constexpr (requires { &HookProbe::FixedUpdate; })
            return !std::is_same_v<decltype(&HookProbe::FixedUpdate), Hook>;
        else
            return true;
    }
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &HookProbe::Update; })
            return !std::is_same_v<decltype(&HookProbe::Update), Hook>;
        else
            return true;
    }
    static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &HookProbe::LateUpdate; })
            return !std::is_same_v<decltype(&HookProbe::LateUpdate), Hook>;
        else
            return true;
    }
    static constexpr bool OverridesOnGUI() {
        if constexpr (requires { &HookProbe::OnGUI; })
            return !std::is_same_v<decltype(&HookProbe::OnGUI), Hook>;
        else
            return true;
    }
};

/// The frame hooks of component type T (a final type, which cannot be probed, gets them all).
template <class T>
constexpr uint8_t HooksOf() {
    if constexpr (std::is_final_v<T>) {
        return kAllHooks;
    } else {
        using P = HookProbe<T>;
        return (P::OverridesFixedUpdate() ? kFixedUpdateHook : 0) |
               (P::OverridesUpdate() ? kUpdateHook : 0) |
               (P::OverridesLateUpdate() ? kLateUpdateHook : 0) |
               (P::OverridesOnGUI() ? kGuiHook : 0);
    }
}

}  // namespace detail

}  // namespace Platform
