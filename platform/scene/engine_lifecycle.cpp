/*
 * Takes components from registration through Awake, OnEnable and OnDisable as their objects become
 * active or inactive. Register and the activation walk both lead to WakeComponent, which queues
 * the component for its Start, runs Awake and then enables it. While a build scope is open they
 * put it in pendingAwake_ instead, which is flushed when the outermost scope closes. Hooks may
 * re-enter this code, so the state flags are set before a hook runs.
 */
#include "platform/scene/engine.h"

#include <algorithm>

#include "platform/scene/engine_records.h"

namespace Platform {

// Lifecycle ----------------------------------------------------------------------------------

void Engine::Register(Component& c) {
    components_.push_back(&c);
    for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &guiDrawers_})
        if (c.hooks_ & list->hook) list->components.push_back(&c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.GetObject().ActiveInHierarchy()) WakeComponent(c);
}

void Engine::WakeComponent(Component& c) {
    if (c.awoken_ || c.IsDestroyed()) return;
    // Set before Awake, so that a hook which activates the object again cannot run Awake twice.
    c.awoken_ = true;
    pendingStart_.push_back(&c);
    startsDue_ = true;
    c.Awake();
    if (c.IsDestroyed()) return;
    // Awake may have disabled the component or hidden its object; OnEnable then waits for a later
    // activation or enabling.
    if (c.enabled_ && c.GetObject().ActiveInHierarchy()) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
    if (c.enableCalled_ || c.IsDestroyed()) return;
    if (c.layoutPart_) RaiseLayoutVersion();
    c.enableCalled_ = true;
    // RunStarts puts a component that is not enabled back in its queue and clears the flag, so
    // enabling must raise it again or Start would not run.
    if (!c.started_) startsDue_ = true;
    c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
    if (!c.enableCalled_) return;
    if (c.layoutPart_) RaiseLayoutVersion();
    c.enableCalled_ = false;
    c.OnDisable();
}

void Engine::ActivateComponents(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // An earlier component's hook may have deactivated the object, so this is asked again for
        // each one.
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
        // Also reached for a component already disabled, where DisableComponent returns early.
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
        // The index advances before the hooks run: a nested walk or the push below can move
        // walk_'s storage and leave `top` dangling.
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
        // A component queued twice, by Register and by an activation, wakes once; one on an
        // inactive object is dropped here and woken by ActivateComponents later.
        for (Component* c : batch)
            if (!c->IsDestroyed() && !c->awoken_ && c->GetObject().ActiveInHierarchy())
                WakeComponent(*c);
    }
}

}  // namespace Platform
