#include "platform/scene/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/log.h"

namespace Platform {

namespace {
Engine* current = nullptr;
// Virtual time is summed in doubles: compare with a little slack for the sums' rounding.
constexpr double kTimeEpsilon = 1e-6;

enum RoutinePhase { kPhysicsPhase, kFramePhase, kEndPhase };
}  // namespace

namespace detail {

struct RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    WaitKind wait = WaitKind::None;
    double due = 0;
    std::function<bool()> until;
    RoutineId awaited = 0;
    int64_t frame = 0;  // frame in which it suspended
    int64_t step = 0;   // physics step count when it suspended
    int64_t pass = 0;   // resume pass in which it suspended
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

struct ScheduledCall {
    Component* owner;
    std::string name;
    double due;
    double rate;    // < 0: once
    int64_t frame;  // frame in which it was scheduled; the first call comes in a later one
    bool cancelled = false;
};

}  // namespace detail

namespace {
// Removes `item` from an owner's list of its own entries, whose order does not matter.
template <class T>
void Unlist(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
}  // namespace

struct Engine::DelayedDestroy {
    Handle<Object> target;
    double due;
    bool immediateAtFrameEnd;
};

Engine::Engine(EngineConfig config)
    : config_(config), random_(config.seed), scenes_(std::make_unique<Scenes>(*this)) {
    assert(!current && "only one engine at a time");
    current = this;
    time_.fixedDeltaTime_ = config.fixedDeltaTime;
}

Engine::~Engine() {
    for (SceneObject* root : RootObjects(true))
        DestroyNow(*root);
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    Reclaim();
    objects_.clear();
    systems_.clear();
    if (current == this) current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine exists");
    return *current;
}
Engine* Engine::CurrentOrNull() {
    return current;
}

// Objects ------------------------------------------------------------------------------------

SceneObject& Engine::NewObject(std::string name, SceneObject* parent, bool isTemplate) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    o.template_ = isTemplate || (parent && parent->template_);
    // Under an object that is going (a destruction hook leaving something behind) it goes
    // too, at once: it would otherwise outlive the parent it points to.
    if (parent && parent->IsGoingAway()) {
        o.dying_ = true;
        o.MarkDestroyed();
        dirty_ = true;
    } else if (parent) {
        o.GetTransform().SetParent(&parent->GetTransform(), false);
    }
    return o;
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, false);
}

SceneObject& Engine::CreateTemplate(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, true);
}

namespace {
void ReserveLives(CloneScope& scope, const SceneObject& root) {
    std::vector<const SceneObject*> toVisit{&root};
    while (!toVisit.empty()) {
        const SceneObject& o = *toVisit.back();
        toVisit.pop_back();
        scope.Reserve(o);
        for (auto& c : o.Components())
            if (!c->IsDestroyed()) scope.Reserve(*c);
        for (const Transform* child : o.GetTransform().Children())
            toVisit.push_back(&child->GetObject());
    }
}
}  // namespace

SceneObject& Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    BuildScope build(*this);
    CloneScope scope;
    ReserveLives(scope, original);

    auto copy = [&](const SceneObject& from, SceneObject* under, std::string name) -> SceneObject& {
        objects_.push_back(
            std::unique_ptr<SceneObject>(new SceneObject(*this, from, std::move(name))));
        SceneObject& o = *objects_.back();
        if (under) {
            o.transform_.parent_ = &under->transform_;
            under->transform_.children_.push_back(&o.transform_);
            RaiseStructureVersion();
            o.RefreshActiveInHierarchy();
        }
        for (size_t i = 0; i < from.components_.size(); ++i) {
            const Component& fc = *from.components_[i];
            if (fc.IsDestroyed()) continue;
            std::unique_ptr<Component> c = from.cloners_[i](fc);
            if (!c) {
                Log::Error("A component of '" + from.Name() + "' cannot be copied");
                continue;
            }
            o.Attach(std::move(c), from.cloners_[i]);
        }
        return o;
    };
    // Parents before children, depth first (the creation order of a nested copy), without
    // recursion.
    SceneObject& root = copy(original, parent, original.Name() + "(Clone)");
    std::vector<std::pair<const SceneObject*, SceneObject*>> toCopy;  // (original, copy's parent)
    auto pushChildren = [&](const SceneObject& from, SceneObject& to) {
        const auto& children = from.transform_.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            toCopy.emplace_back(&(*it)->GetObject(), &to);
    };
    pushChildren(original, root);
    while (!toCopy.empty()) {
        auto [from, under] = toCopy.back();
        toCopy.pop_back();
        pushChildren(*from, copy(*from, under, from->Name()));
    }
    return root;
}

SceneObject& Engine::Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                 SceneObject* parent) {
    // Place before the creation hooks run: they may read the placement.
    BuildScope build(*this);
    SceneObject& o = Instantiate(original, parent);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetRotation(rotation);
    return o;
}

void Engine::Destroy(SceneObject& object, double delay) {
    if (object.IsDestroyed()) return;
    delayedDestroys_.push_back({Handle<Object>(&object), time_.time_ + delay, delay <= 0});
}

void Engine::Destroy(Component& component, double delay) {
    if (component.IsDestroyed()) return;
    delayedDestroys_.push_back({Handle<Object>(&component), time_.time_ + delay, delay <= 0});
}

void Engine::DestroyImmediate(SceneObject& object) {
    DestroyNow(object);
}
void Engine::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    object.GetTransform().Root().GetObject().keptAcrossLoads_ = true;
}

bool Engine::IsKeptAcrossLoads(const SceneObject& object) const {
    const Transform* t = &object.GetTransform();
    while (t->Parent())
        t = t->Parent();
    return t->GetObject().keptAcrossLoads_;
}

void Engine::DestroyNow(SceneObject& object) {
    if (object.IsDestroyed() || object.dying_) return;
    RaiseStructureVersion();
    // Depth first, parents before children, without recursion: a chain of any depth goes.
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> toVisit{&object};
    while (!toVisit.empty()) {
        SceneObject& o = *toVisit.back();
        toVisit.pop_back();
        if (o.dying_) continue;
        o.dying_ = true;
        subtree.push_back(&o);
        const auto& children = o.transform_.children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            toVisit.push_back(&(*it)->GetObject());
    }
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.dying_ = true;
            DisableComponent(c);
            CancelScheduled(c, nullptr);
        }
    }
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && !c.IsDestroyed() && !c.destroyHookRan_) {
                c.destroyHookRan_ = true;
                c.OnDestroy();
            }
        }
    }
    for (SceneObject* o : subtree)
        ForEachSystem([o](EngineSystem& s) { s.ObjectDestroyed(*o); });
    for (SceneObject* o : subtree) {
        // Routines stop only once nothing can start new ones: a destruction hook may have.
        for (auto& c : o->components_) {
            c->MarkDestroyed();
            StopRoutines(*c);
        }
        o->MarkDestroyed();
    }
    if (Transform* p = object.transform_.parent_) {
        auto& s = p->children_;
        s.erase(std::remove(s.begin(), s.end(), &object.transform_), s.end());
        object.transform_.parent_ = nullptr;
        object.transform_.Moved();
        object.RefreshActiveInHierarchy();
    }
    dirty_ = true;
}

void Engine::DestroyComponentNow(Component& c) {
    // A destruction hook destroying its own component again would recurse without end.
    if (c.IsDestroyed() || c.dying_) return;
    RaiseStructureVersion();
    c.dying_ = true;
    DisableComponent(c);
    CancelScheduled(c, nullptr);
    if (c.awoken_ && !c.destroyHookRan_) {
        c.destroyHookRan_ = true;
        c.OnDestroy();
    }
    c.MarkDestroyed();
    StopRoutines(c);  // after the hook, which may have started one
    // It stays in its object's list until the end of the frame: the hook that destroyed it may
    // be inside a loop over that list.
    dirty_ = true;
}

// Lifecycle ----------------------------------------------------------------------------------

void Engine::Register(Component& c) {
    components_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.GetObject().ActiveInHierarchy()) WakeComponent(c);
}

void Engine::WakeComponent(Component& c) {
    if (c.awoken_ || c.IsDestroyed()) return;
    c.awoken_ = true;
    pendingStart_.push_back(&c);
    c.Awake();
    if (c.IsDestroyed()) return;
    if (c.enabled_ && c.GetObject().ActiveInHierarchy()) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
    if (c.enableCalled_ || c.IsDestroyed()) return;
    RaiseLayoutVersion();
    c.enableCalled_ = true;
    c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
    if (!c.enableCalled_) return;
    RaiseLayoutVersion();
    c.enableCalled_ = false;
    c.OnDisable();
}

void Engine::ActivateComponents(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.IsDestroyed() || !o.ActiveInHierarchy()) continue;
        if (!c.awoken_) {
            if (buildDepth_ > 0)
                pendingAwake_.push_back(&c);
            else
                WakeComponent(c);
        } else if (c.enabled_) {
            EnableComponent(c);
        }
    }
}

void Engine::DeactivateComponents(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        DisableComponent(c);
        StopRoutines(c);
    }
}

// Both walks visit parents before children, without recursion. Children are reached by index
// after each visit: a hook may add or remove children.
void Engine::HierarchyActivated(SceneObject& root) {
    if (root.IsDestroyed()) return;
    const size_t base = walk_.size();
    ActivateComponents(root);
    walk_.push_back({&root, 0});
    while (walk_.size() > base) {
        WalkFrame& top = walk_.back();
        SceneObject& o = *top.object;
        if (o.IsDestroyed() || top.nextChild >= o.transform_.children_.size()) {
            walk_.pop_back();
            continue;
        }
        SceneObject& child = o.transform_.children_[top.nextChild++]->GetObject();
        if (!child.activeSelf_ || child.IsDestroyed()) continue;
        ActivateComponents(child);
        walk_.push_back({&child, 0});
    }
}

void Engine::HierarchyDeactivated(SceneObject& root) {
    // Every child, not only the active ones: a hook above may have hidden a child after this
    // object went inactive, when hiding it ran no hooks of its own.
    const size_t base = walk_.size();
    DeactivateComponents(root);
    walk_.push_back({&root, 0});
    while (walk_.size() > base) {
        WalkFrame& top = walk_.back();
        SceneObject& o = *top.object;
        if (top.nextChild >= o.transform_.children_.size()) {
            walk_.pop_back();
            continue;
        }
        SceneObject& child = o.transform_.children_[top.nextChild++]->GetObject();
        DeactivateComponents(child);
        walk_.push_back({&child, 0});
    }
}

Engine::BuildScope::BuildScope(Engine& e) : engine_(e) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ == 0) engine_.FlushPendingAwake();
}

void Engine::FlushPendingAwake() {
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        for (Component* c : batch)
            if (!c->IsDestroyed() && !c->awoken_ && c->GetObject().ActiveInHierarchy())
                WakeComponent(*c);
    }
}

bool Engine::SearchVisible(const Component& c, bool includeInactive) const {
    const SceneObject& o = c.GetObject();
    return !c.IsDestroyed() && !o.template_ && (includeInactive || o.ActiveInHierarchy());
}

SceneObject* Engine::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->IsDestroyed() && !o->template_ && o->name_ == name && o->ActiveInHierarchy())
            return o.get();
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->IsDestroyed() && !o->template_ && o->tag_ == tag && o->ActiveInHierarchy())
            return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroyed() && !o->template_ && o->tag_ == tag && o->ActiveInHierarchy())
            out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::RootObjects(bool includeTemplates) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroyed() && !o->transform_.parent_ && (includeTemplates || !o->template_))
            out.push_back(o.get());
    return out;
}

// The loop -------------------------------------------------------------------------------------

void Engine::RunFrame() {
    RunFrame(config_.frameLength);
}

void Engine::RunFrame(double unscaledSeconds) {
    time_.frameCount_++;
    time_.unscaledDeltaTime_ = unscaledSeconds;
    time_.deltaTime_ = unscaledSeconds * time_.timeScale_;
    time_.smoothDeltaTime_ = time_.frameCount_ == 1
                                 ? time_.deltaTime_
                                 : time_.smoothDeltaTime_ * 0.8 + time_.deltaTime_ * 0.2;
    time_.time_ += time_.deltaTime_;
    time_.unscaledTime_ += unscaledSeconds;

    RunStarts();
    RunPhysicsSteps();
    ForEachSystem([](EngineSystem& s) { s.ProcessInput(); });
    RunComponentPhase(&Component::Update);
    ResumeRoutines(kFramePhase);
    RunScheduledCalls();
    const float dt = static_cast<float>(time_.deltaTime_);
    ForEachSystem([dt](EngineSystem& s) { s.AfterUpdate(dt); });
    RunComponentPhase(&Component::LateUpdate);
    ForEachSystem([](EngineSystem& s) { s.Draw(); });
    time_.renderedFrameCount_++;
    EndFrame();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void Engine::RunFor(double seconds) {
    double end = time_.unscaledTime_ + seconds - kTimeEpsilon;
    while (time_.unscaledTime_ < end)
        RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        RunFrame();
    }
    return condition();
}

void Engine::RunStarts() {
    // Woken components of inactive objects wait here frame after frame (pooled objects do):
    // swap between two kept buffers rather than a fresh one each frame.
    std::vector<Component*>& batch = startBatch_;
    bool progressed = true;
    while (progressed && !pendingStart_.empty()) {
        progressed = false;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            if (c->IsDestroyed() || c->started_) continue;
            if (!c->enableCalled_) {
                pendingStart_.push_back(c);
                continue;
            }
            c->started_ = true;
            c->Start();
            progressed = true;
        }
        batch.clear();
    }
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& visit) {
    // By index over the systems present at the start: a hook may create a system (the first
    // use of a facility inside a click callback), which grows the list and moves its storage.
    for (size_t i = 0, n = systems_.size(); i < n; ++i)
        visit(*systems_[i].second);
}

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& visit) {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enableCalled_ && !c->IsDestroyed()) visit(*c);
    }
}

void Engine::RunComponentPhase(void (Component::*hook)()) {
    // Components created during the phase wait for their Start; the size is fixed up front.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enableCalled_) (c->*hook)();
    }
}

void Engine::RunPhysicsSteps() {
    time_.accumulator_ += time_.deltaTime_;
    const double step = time_.fixedDeltaTime_;
    int steps = 0;
    while (time_.accumulator_ + kTimeEpsilon >= step && steps < config_.maxStepsPerFrame) {
        time_.accumulator_ -= step;
        ++steps;
        time_.stepCount_++;
        time_.fixedTime_ += step;
        time_.inPhysicsStep_ = true;
        RunComponentPhase(&Component::FixedUpdate);
        const float dt = static_cast<float>(time_.fixedDeltaTime_);
        ForEachSystem([dt](EngineSystem& s) { s.PhysicsStep(dt); });
        ResumeRoutines(kPhysicsPhase);
        time_.inPhysicsStep_ = false;
    }
    if (time_.accumulator_ < 0) time_.accumulator_ = 0;
    if (steps == config_.maxStepsPerFrame && time_.accumulator_ > step) time_.accumulator_ = 0;
}

void Engine::EndFrame() {
    ResumeRoutines(kEndPhase);
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        DelayedDestroy d = delayedDestroys_[i];
        if (!d.immediateAtFrameEnd && time_.time_ + kTimeEpsilon < d.due) continue;
        delayedDestroys_[i].due = -1;  // done
        delayedDestroys_[i].immediateAtFrameEnd = true;
        Object* target = d.target.Get();
        if (!target) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target))
            DestroyNow(*o);
        else if (auto* c = dynamic_cast<Component*>(target))
            DestroyComponentNow(*c);
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) {
        return (d.immediateAtFrameEnd && d.due < 0) || !d.target.IsAlive();
    });
    scenes_->ProcessRequests();
    if (dirty_) Reclaim();
}

void Engine::Reclaim() {
    dirty_ = false;
    auto dead = [](Component* c) { return c->IsDestroyed(); };
    std::erase_if(components_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingAwake_, dead);
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->dead; });
    // A destroyed owner is freed below with its lists; its calls go with it.
    std::erase_if(scheduled_, [](const std::unique_ptr<ScheduledCall>& s) {
        return s->cancelled || s->owner->IsDestroyed();
    });
    for (auto& o : objects_) {
        if (o->IsDestroyed()) continue;
        auto& list = o->components_;
        for (size_t i = list.size(); i-- > 0;) {
            if (!list[i]->IsDestroyed()) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            o->cloners_.erase(o->cloners_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
}

// Routines -----------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (owner.IsDestroyed() || !owner.GetObject().ActiveInHierarchy()) {
        Log::Error("Routine could not be started because the object '" + owner.Name() +
                   "' is inactive");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->handle = routine.Release();
    if (!entry->handle) return 0;
    RoutineEntry& r = *entry;
    routines_.push_back(std::move(entry));
    owner.routines_.push_back(&r);
    const RoutineId id = r.id;
    Resume(r);
    return id;
}

void Engine::Resume(RoutineEntry& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.stopRequested || r.handle.done()) {
        KillRoutine(r);
        return;
    }
    auto& p = r.handle.promise();
    r.wait = p.wait;
    r.until = std::move(p.until);
    r.awaited = p.awaited;
    r.frame = time_.frameCount_;
    r.step = time_.stepCount_;
    r.pass = routinePass_;
    switch (r.wait) {
        case WaitKind::ScaledSeconds:
            r.due = time_.time_ + p.seconds;
            break;
        case WaitKind::UnscaledSeconds:
            r.due = time_.unscaledTime_ + p.seconds;
            break;
        default:
            r.due = 0;
            break;
    }
}

void Engine::ResumeRoutines(int phase) {
    ++routinePass_;
    const int64_t pass = routinePass_;
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry& r = *routines_[i];
        if (r.dead || r.running || r.pass == pass) continue;
        bool due = false;
        switch (r.wait) {
            case WaitKind::NextPhysicsStep:
                due = phase == kPhysicsPhase && time_.stepCount_ > r.step;
                break;
            case WaitKind::EndOfFrame:
                due = phase == kEndPhase;
                break;
            case WaitKind::ScaledSeconds:
                due = phase == kFramePhase && time_.frameCount_ > r.frame &&
                      time_.time_ + kTimeEpsilon >= r.due;
                break;
            case WaitKind::UnscaledSeconds:
                due = phase == kFramePhase && time_.frameCount_ > r.frame &&
                      time_.unscaledTime_ + kTimeEpsilon >= r.due;
                break;
            case WaitKind::NextFrame:
                due = phase == kFramePhase && time_.frameCount_ > r.frame;
                break;
            case WaitKind::Until:
                due =
                    phase == kFramePhase && time_.frameCount_ > r.frame && (!r.until || r.until());
                break;
            case WaitKind::Routine:
                due = phase == kFramePhase && !RoutineRunning(r.awaited);
                break;
            case WaitKind::None:
                due = phase == kFramePhase;
                break;
        }
        // The check above may have run user code that stopped this routine.
        if (due && !routines_[i]->dead) Resume(*routines_[i]);
    }
}

bool Engine::RoutineRunning(RoutineId id) const {
    // Entries are added with rising ids and removed keeping their order: a binary search.
    auto it = std::lower_bound(
        routines_.begin(), routines_.end(), id,
        [](const std::unique_ptr<RoutineEntry>& r, RoutineId wanted) { return r->id < wanted; });
    return it != routines_.end() && (*it)->id == id && !(*it)->dead;
}

void Engine::KillRoutine(RoutineEntry& r) {
    Unlist(r.owner->routines_, &r);
    r.dead = true;
    dirty_ = true;
    // Last: ending the frame runs the destructors of the routine's locals.
    Routine::Handle handle = std::exchange(r.handle, {});
    handle.destroy();
}

void Engine::StopRoutine(Component& owner, RoutineId id) {
    for (RoutineEntry* r : owner.routines_) {
        if (r->id != id) continue;
        if (r->running)
            r->stopRequested = true;
        else
            KillRoutine(*r);
        return;
    }
}

void Engine::StopRoutines(Component& owner) {
    // From the back: killing one removes it by moving the last one into its place.
    auto& list = owner.routines_;
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // a routine's locals stopped others as they ended
        RoutineEntry& r = *list[i];
        if (r.running)
            r.stopRequested = true;
        else
            KillRoutine(r);
    }
}

// Scheduled calls ------------------------------------------------------------------------------

void Engine::Schedule(Component& owner, const std::string& name, double delay, double rate) {
    bool bound = std::any_of(owner.operations_.begin(), owner.operations_.end(),
                             [&](const auto& op) { return op.first == name; });
    if (!bound) {
        Log::Error("Scheduled call '" + name + "' is not an operation of the component on '" +
                   owner.Name() + "'");
        return;
    }
    if (owner.IsDestroyed()) return;
    scheduled_.push_back(std::make_unique<ScheduledCall>(
        ScheduledCall{&owner, name, time_.time_ + std::max(0.0, delay), rate, time_.frameCount_}));
    owner.scheduledCalls_.push_back(scheduled_.back().get());
}

void Engine::DropScheduled(ScheduledCall& s) {
    if (s.cancelled) return;
    s.cancelled = true;
    Unlist(s.owner->scheduledCalls_, &s);
    dirty_ = true;
}

void Engine::CancelScheduled(Component& owner, const std::string* name) {
    auto& list = owner.scheduledCalls_;
    for (size_t i = list.size(); i-- > 0;)
        if (!name || list[i]->name == *name) DropScheduled(*list[i]);
}

bool Engine::IsScheduled(const Component& owner, const std::string* name) const {
    return std::any_of(owner.scheduledCalls_.begin(), owner.scheduledCalls_.end(),
                       [&](const ScheduledCall* s) { return !name || s->name == *name; });
}

void Engine::RunScheduledCalls() {
    for (size_t i = 0, n = scheduled_.size(); i < n; ++i) {
        // A call may schedule more and grow the list: the entries themselves stay put.
        for (int fired = 0; fired < 1000; ++fired) {
            ScheduledCall& s = *scheduled_[i];
            if (s.cancelled || s.owner->IsDestroyed()) break;
            if (time_.time_ + kTimeEpsilon < s.due || time_.frameCount_ == s.frame) break;
            Component* owner = s.owner;
            std::string name = s.name;
            if (s.rate < 0)
                DropScheduled(s);
            else
                s.due += s.rate > 0 ? s.rate : time_.deltaTime_ + kTimeEpsilon * 2;
            owner->CallOperation(name);
            if (s.rate <= 0) break;
        }
    }
}

}  // namespace Platform
