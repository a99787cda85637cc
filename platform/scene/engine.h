#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/random.h"
#include "platform/core/type_cast.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"

namespace Platform {

struct EngineConfig {
    /// Seconds one headless frame advances (unscaled). A double, as the whole time base is: a
    /// float frame length drifts by a tenth of a second over a long run.
    double frameLength = 1.0 / 60.0;
    /// Physics step length in scaled seconds.
    double fixedDeltaTime = 0.02;
    /// At most this many physics steps per frame; the rest of the owed time is dropped so that
    /// a slow frame cannot spiral.
    int maxStepsPerFrame = 8;
    uint64_t seed = 1;
};

/// Drives one world on one thread. Each RunFrame runs, in this order:
///   1. Start of components that have not run yet;
///   2. the physics steps the scaled time owes: FixedUpdate hooks, the systems' simulation with
///      contact and trigger reports, routines waiting for the step;
///   3. input and UI events;
///   4. Update hooks; due routines; due scheduled calls; systems' AfterUpdate (tweens);
///      LateUpdate hooks;
///   5. the GUI pass and drawing;
///   6. routines waiting for the end of the frame, deferred and delayed destructions, a
///      requested scene load, and the freeing of destroyed objects.
/// Only one engine exists at a time; Engine::Current() reaches it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Objects ----------------------------------------------------------------------------------
    /// A new active object at the scene root (or under `parent`, keeping a zero local placement).
    /// Under a parent that is being or was destroyed it is destroyed at once.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A template: never run, not found by searches, only copied with Instantiate.
    SceneObject& CreateTemplate(std::string name, SceneObject* parent = nullptr);
    /// Deep copy of `original` with its children and components, named "<name>(Clone)", in the
    /// original's active state, references into the original remapped into the copy.
    /// Placed at the original's local placement under `parent` (null: the scene root).
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// The same, placed at a world position and rotation.
    SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    /// Destroys at the end of this frame, or after `delay` scaled seconds.
    void Destroy(SceneObject& object, double delay = 0);
    void Destroy(Component& component, double delay = 0);
    /// Destroys within this call: hooks run now and handles die now; memory is freed at the
    /// end of the frame.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    /// Keeps a root object (and its children) when another scene is loaded.
    void DontDestroyOnLoad(SceneObject& object);
    bool IsKeptAcrossLoads(const SceneObject& object) const;

    // Searches (live, non-template objects only) -------------------------------------------------
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (SearchVisible(*c, includeInactive))
                if (auto* t = CachedCast<T>(c)) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (SearchVisible(*c, includeInactive))
                if (auto* t = CachedCast<T>(c)) return t;
        return nullptr;
    }
    /// Root objects of the scene (kept ones included), in creation order; templates on request.
    std::vector<SceneObject*> RootObjects(bool includeTemplates = false) const;

    // The loop -----------------------------------------------------------------------------------
    /// One frame of `frameLength` unscaled seconds (the config's by default).
    void RunFrame();
    void RunFrame(double unscaledSeconds);
    void RunFrames(int count);
    /// Frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    /// Frames until `condition` holds, at most `maxFrames`; whether it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    Layers& GetLayers() { return layers_; }
    Scenes& GetScenes() { return *scenes_; }
    const EngineConfig& Config() const { return config_; }

    /// Components added while a scene is being built wait for its end before their creation
    /// hooks run, so that every field is set first. Nested scopes wait for the outermost.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    /// The facility of type T, created on first use with `T(Engine&)`.
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        systems_.emplace_back(&typeid(T), std::move(sys));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        // Facilities are asked for on hot paths: compare the type records themselves first,
        // which a program linked as one holds once per type, before comparing names.
        for (auto& [type, sys] : systems_)
            if (type == &typeid(T)) return static_cast<T*>(sys.get());
        for (auto& [type, sys] : systems_)
            if (*type == typeid(T)) return static_cast<T*>(sys.get());
        return nullptr;
    }

    /// Calls `visit` for every started, active and enabled component in creation order, as a
    /// frame phase does (the GUI pass and the desktop front end use it). Components created
    /// during the visit are not visited; ones destroyed during it are skipped.
    void ForEachActiveComponent(const std::function<void(Component&)>& visit);
    /// The same over the components whose type overrides OnGUI only (the GUI pass).
    void ForEachGuiComponent(const std::function<void(Component&)>& visit);

    /// Rises with every change of a local placement or a parent (`Transform::ChangedAt` is
    /// stamped with it).
    uint64_t PlacementEpoch() const { return placementEpoch_; }
    /// For readers of `Transform::BelowChangedAt`: returns the generation of the changes made
    /// so far and opens the next one, so that any change after this call stamps a later
    /// generation on its ancestors.
    uint64_t TakeChangeGeneration() { return changeGeneration_++; }
    /// Rises with every change that can move, hide or show a UI rectangle: activation, enabling
    /// of widget parts (`Component::MarkLayoutPart`), components attached or destroyed,
    /// re-parenting, and placement changes of transforms marked as layout
    /// (`Transform::MarkLayout`). What the pointer lies over holds while it holds.
    uint64_t LayoutVersion() const { return layoutVersion_; }
    void RaiseLayoutVersion() { ++layoutVersion_; }
    /// Rises with re-parenting and with components attached or destroyed (and raises the layout
    /// version): a search up the parents kept at an older value is stale.
    uint64_t StructureVersion() const { return structureVersion_; }
    void RaiseStructureVersion() {
        ++structureVersion_;
        ++layoutVersion_;
    }

    /// Asks the application to quit; the front end ends its loop after this frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Scenes;
    friend class Transform;

    using RoutineEntry = detail::RoutineEntry;
    using ScheduledCall = detail::ScheduledCall;
    struct DelayedDestroy;
    struct WalkFrame {
        SceneObject* object;
        size_t nextChild;
    };
    /// The components whose type overrides one frame hook, in creation order.
    struct HookList {
        std::vector<Component*> components;
        uint8_t hook;  // the hook's bit (detail::kUpdateHook, ...)
    };

    bool SearchVisible(const Component& c, bool includeInactive) const;
    SceneObject& NewObject(std::string name, SceneObject* parent, bool isTemplate);
    void Register(Component& c);
    void Activate(SceneObject& root);
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void ActivateComponents(SceneObject& object);
    void DeactivateComponents(SceneObject& object);
    void HierarchyActivated(SceneObject& object);
    void HierarchyDeactivated(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void FlushPendingAwake();

    void RunStarts();
    void RunPhysicsSteps();
    void RunComponentPhase(HookList& list, void (Component::*hook)());
    void ForEachSystem(const std::function<void(EngineSystem&)>& visit);
    void ResumeRoutines(int phase);
    void RunScheduledCalls();
    void EndFrame();
    void Reclaim();

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(Component& owner);
    bool RoutineRunning(RoutineId id) const;
    void Resume(RoutineEntry& r);
    void KillRoutine(RoutineEntry& r);
    void DropScheduled(ScheduledCall& s);
    void Schedule(Component& owner, std::string_view name, double delay, double rate);
    void CancelScheduled(Component& owner, const std::string_view* name);
    bool IsScheduled(const Component& owner, const std::string_view* name) const;

    EngineConfig config_;
    Time time_;
    Random random_;
    Layers layers_;
    std::unique_ptr<Scenes> scenes_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // live, registered, in creation order
    HookList fixedUpdaters_{{}, detail::kFixedUpdateHook};
    HookList updaters_{{}, detail::kUpdateHook};
    HookList lateUpdaters_{{}, detail::kLateUpdateHook};
    HookList guiDrawers_{{}, detail::kGuiHook};
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;  // kept, so that waiting components cost no allocation
    // A component may start: one was woken, or an awoken one that never started was enabled,
    // since the last pass. Without, the pass would find only waiting ones and is skipped.
    bool startsDue_ = false;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<ScheduledCall>> scheduled_;
    // Entries of ended routines and calls, reused by the next ones (a few dozen at most).
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutines_;
    std::vector<std::unique_ptr<ScheduledCall>> spareCalls_;
    // The explicit stack of the hierarchy walks (activation, deactivation), shared by nested
    // walks that hooks start: each uses the frames above where it began.
    std::vector<WalkFrame> walk_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<EngineSystem>>> systems_;
    RoutineId nextRoutineId_ = 1;
    int64_t routinePass_ = 0;
    // Rises with every change of a local placement or a parent: world placements cached at an
    // older value are stale.
    uint64_t placementEpoch_ = 1;
    // The generation that changes of placements now stamp on their ancestors; rises only when
    // a reader takes it, so that within one generation each ancestor is stamped once.
    uint64_t changeGeneration_ = 1;
    uint64_t layoutVersion_ = 1;
    uint64_t structureVersion_ = 1;
    bool quitRequested_ = false;
    // What died this frame, so that the end of the frame compacts only the lists that hold it.
    bool deadObjects_ = false;  // objects or components
    bool deadRoutines_ = false;
    bool deadCalls_ = false;
    std::vector<SceneObject*> strippedObjects_;  // live objects that lost a component
};

}  // namespace Platform
