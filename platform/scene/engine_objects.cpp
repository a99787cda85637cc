/*
 * Creates, copies, destroys and finds the scene objects that objects_ owns. A copy is built inside
 * a BuildScope, so the whole tree stands before creation hooks run. Destroy only queues a request
 * with a due time, while DestroyImmediate goes straight to DestroyNow or DestroyComponentNow,
 * which disable, run the destruction hooks and then mark things destroyed, in that order. Neither
 * erases anything: they set deadObjects_ and leave the entries in place, so the searches must skip
 * destroyed objects as well as templates.
 */
#include "platform/scene/engine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/engine_records.h"

namespace Platform {

// Objects ------------------------------------------------------------------------------------

SceneObject& Engine::NewObject(std::string name, SceneObject* parent, bool isTemplate) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    o.template_ = isTemplate || (parent && parent->template_);
    // Under an object that is going (a destruction hook leaving something behind) it goes
    // too, at once: it would otherwise outlive the parent it points to.
    if (parent && parent->IsGoingAway()) {
        // No parent link is made, because DestroyNow lists its subtree before it runs any
        // destruction hook and would not visit a child added later. Attach marks components added
        // to this object as destroyed too.
        o.dying_ = true;
        o.MarkDestroyed();
        deadObjects_ = true;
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
// Reserves each object and live component of the original tree in the scope before Instantiate
// copies the first one. Destroyed components are left out, as they are in the copy.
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
            // The link is made by hand, so parent_ and children_ must change together. The new
            // object took its active state from activeSelf_ alone; the refresh corrects that under
            // an inactive parent, before components are attached.
            o.transform_.parent_ = &under->transform_;
            under->transform_.children_.push_back(&o.transform_);
            RaiseStructureVersion();
            o.RefreshActiveInHierarchy();
        }
        for (size_t i = 0; i < from.components_.size(); ++i) {
            const Component& fc = *from.components_[i];
            if (fc.IsDestroyed()) continue;
            // Entry i of cloners_ belongs to entry i of components_; Attach appends to both. A
            // cloner that returns null costs the copy only that component.
            std::unique_ptr<Component> c = from.cloners_[i](fc);
            if (!c) {
                Log::Error("A component of '" + from.Name() + "' cannot be copied");
                continue;
            }
            o.Attach(std::move(c), from.cloners_[i], fc.hooks_);
        }
        return o;
    };
    // Parents before children, depth first (the creation order of a nested copy), without
    // recursion.
    SceneObject& root = copy(original, parent, original.Name() + "(Clone)");
    std::vector<std::pair<const SceneObject*, SceneObject*>> toCopy;  // (original, copy's parent)
    auto pushChildren = [&](const SceneObject& from, SceneObject& to) {
        const auto& children = from.transform_.Children();
        // Pushed in reverse so the first child is popped first. With children A and B, and A1
        // under A, the stack holds B, A; the copies are then made in the order A, A1, B.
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
    // The object is not marked yet, so a second call adds a second entry. At time 10 a delay of
    // 2.5 is due at 12.5; a zero or negative delay also sets the frame-end flag.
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
    // The flag goes on the root, so a call for one child keeps its whole tree. IsKeptAcrossLoads
    // reads the current root, so a later change of parent can change its answer.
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
        // A branch that an outer DestroyNow is already taking down is left to that call.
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
        // By index, with the size read again each round: a hook may attach a component and grow
        // the list, which would invalidate iterators.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A component that never awoke gets no OnDestroy. The flag is set before the call so
            // nothing reached from the hook runs it twice.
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
            // Marked first: StartRoutine refuses a destroyed owner, so a local that ends with a
            // routine's frame cannot start another one here.
            c->MarkDestroyed();
            StopRoutines(*c);
        }
        o->MarkDestroyed();
    }
    // Only the top object is unlinked; links inside the subtree stay. parent_ must be null before
    // the refresh, which then goes by activeSelf_ alone.
    if (Transform* p = object.transform_.parent_) {
        auto& s = p->children_;
        s.erase(std::remove(s.begin(), s.end(), &object.transform_), s.end());
        object.transform_.parent_ = nullptr;
        object.transform_.Moved();
        object.RefreshActiveInHierarchy();
    }
    deadObjects_ = true;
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
    strippedObjects_.push_back(&c.GetObject());
    // It stays in its object's list until the end of the frame: the hook that destroyed it may
    // be inside a loop over that list.
    deadObjects_ = true;
}

bool Engine::SearchVisible(const Component& c, bool includeInactive) const {
    const SceneObject& o = c.GetObject();
    return !c.IsDestroyed() && !o.template_ && (includeInactive || o.ActiveInHierarchy());
}

SceneObject* Engine::Find(std::string_view name) const {
    // Returns the first match in list order. dying_ is not tested, so an object can still be found
    // while its own destruction hooks run.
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
    // Inactive roots are included, unlike in the searches above. DestroyNow clears the parent of
    // the object it takes down, so without the destroyed test that object would pass for a root.
    for (auto& o : objects_)
        if (!o->IsDestroyed() && !o->transform_.parent_ && (includeTemplates || !o->template_))
            out.push_back(o.get());
    return out;
}

}  // namespace Platform
