#include "platform/scene/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/engine_records.h"

namespace Platform {

using namespace detail;  // the time slack, the routine phases

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config), random_(config.seed), scenes_(std::make_unique<Scenes>(*this)) {
    assert(!current && "only one engine at a time");
    current = this;
    time_.fixedDeltaTime_ = config.fixedDeltaTime;
    // Room and entries for the routines and calls of a busy frame, up front: a fight's first
    // exchange then takes them from here instead of from the heap.
    constexpr size_t kReady = 16;
    routines_.reserve(4 * kReady);
    scheduled_.reserve(4 * kReady);
    spareRoutines_.reserve(4 * kReady);
    spareCalls_.reserve(4 * kReady);
    // A call's name is assigned into its entry's kept string: room for a long operation name.
    constexpr size_t kNameRoom = 32;
    for (size_t i = 0; i < kReady; ++i) {
        spareRoutines_.push_back(std::make_unique<RoutineEntry>());
        spareCalls_.push_back(std::make_unique<ScheduledCall>());
        spareCalls_.back()->name.reserve(kNameRoom);
    }
}

Engine::~Engine() {
    for (SceneObject* root : RootObjects(true))
        DestroyNow(*root);
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    deadObjects_ = true;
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
    RunComponentPhase(updaters_, &Component::Update);
    ResumeRoutines(kFramePhase);
    RunScheduledCalls();
    const float dt = static_cast<float>(time_.deltaTime_);
    ForEachSystem([dt](EngineSystem& s) { s.AfterUpdate(dt); });
    RunComponentPhase(lateUpdaters_, &Component::LateUpdate);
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
    // swap between two kept buffers rather than a fresh one each frame, and walk them only
    // when one may start (a pass without would put them back as they were).
    if (!startsDue_) return;
    startsDue_ = false;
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

void Engine::ForEachGuiComponent(const std::function<void(Component&)>& visit) {
    std::vector<Component*>& list = guiDrawers_.components;
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c->started_ && c->enableCalled_ && !c->IsDestroyed()) visit(*c);
    }
}

void Engine::RunComponentPhase(HookList& list, void (Component::*hook)()) {
    // Components created during the phase wait for their Start; the size is fixed up front.
    // The list is only added to before the end of the frame, so indices stay put; a component
    // a hook destroyed keeps its memory until then.
    for (size_t i = 0, n = list.components.size(); i < n; ++i) {
        Component* c = list.components[i];
        if (!c->started_ || !c->enableCalled_) continue;
        (c->*hook)();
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
        RunComponentPhase(fixedUpdaters_, &Component::FixedUpdate);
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
    if (deadObjects_ || deadRoutines_ || deadCalls_) Reclaim();
}

void Engine::Reclaim() {
    // A destroyed object's routines and calls went with it, but its lists go below: look
    // through the routines and calls whenever objects died too.
    const bool objects = deadObjects_;
    const bool routines = deadRoutines_ || objects;
    const bool calls = deadCalls_ || objects;
    deadObjects_ = deadRoutines_ = deadCalls_ = false;
    // What ended is kept for the next routine or call, up to a few dozen of each.
    constexpr size_t kSpare = 64;
    if (routines) {
        for (auto& r : routines_)
            if (r->dead && spareRoutines_.size() < kSpare) spareRoutines_.push_back(std::move(r));
        std::erase_if(routines_,
                      [](const std::unique_ptr<RoutineEntry>& r) { return !r || r->dead; });
    }
    if (calls) {
        auto ended = [](const std::unique_ptr<ScheduledCall>& s) {
            return !s || s->cancelled || s->owner->IsDestroyed();
        };
        for (auto& s : scheduled_)
            if (ended(s) && spareCalls_.size() < kSpare) spareCalls_.push_back(std::move(s));
        std::erase_if(scheduled_, ended);
    }
    if (!objects) return;
    auto dead = [](Component* c) { return c->IsDestroyed(); };
    std::erase_if(components_, dead);
    for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &guiDrawers_})
        std::erase_if(list->components, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingAwake_, dead);
    // Live objects lose components only through DestroyComponentNow, which lists them.
    for (SceneObject* o : strippedObjects_) {
        if (o->IsDestroyed()) continue;
        auto& list = o->components_;
        for (size_t i = list.size(); i-- > 0;) {
            if (!list[i]->IsDestroyed()) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            o->cloners_.erase(o->cloners_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    strippedObjects_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
}

}  // namespace Platform
