#include "platform/scene/scene_object.h"

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace Platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::SceneObject(Engine& engine, const SceneObject& original, std::string name)
    : Object(original),
      engine_(&engine),
      name_(std::move(name)),
      tag_(original.tag_),
      layer_(original.layer_),
      activeSelf_(original.activeSelf_),
      activeInHierarchy_(original.activeSelf_),  // no parent yet
      static_(original.static_),
      transform_(*this) {
    transform_.localPosition_ = original.transform_.localPosition_;
    transform_.localRotation_ = original.transform_.localRotation_;
    transform_.localScale_ = original.transform_.localScale_;
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) return;
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyActiveMaybeChanged(was);
}

// The whole subtree is brought up to date before any hook runs, so hooks read the same values
// as if each were derived from the parent chain.
void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent_;
    const bool now = activeSelf_ && (!parent || parent->owner_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    engine_->RaiseLayoutVersion();
    // Only children active themselves follow their parent; below an inactive one nothing
    // changes. The engine's walk stack is free above its top: no hook runs here.
    auto& stack = engine_->walk_;
    const size_t base = stack.size();
    stack.push_back({this, 0});
    while (stack.size() > base) {
        SceneObject& o = *stack.back().object;
        stack.pop_back();
        for (Transform* child : o.transform_.children_) {
            SceneObject& c = *child->owner_;
            if (!c.activeSelf_ || c.activeInHierarchy_ == now) continue;
            c.activeInHierarchy_ = now;
            stack.push_back({&c, 0});
        }
    }
}

void SceneObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
    RefreshActiveInHierarchy();
    if (template_ || IsDestroyed()) return;
    bool now = activeInHierarchy_;
    if (now == wasActiveInHierarchy) return;
    if (now)
        engine_->HierarchyActivated(*this);
    else
        engine_->HierarchyDeactivated(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> c, Cloner cloner, uint8_t hooks) {
    Component& ref = *c;
    ref.object_ = this;
    ref.hooks_ = hooks;
    components_.push_back(std::move(c));
    cloners_.push_back(cloner);
    engine_->RaiseStructureVersion();
    // An object that is going takes nothing new into the engine's lists: it goes with it.
    if (dying_ || IsDestroyed()) {
        ref.MarkDestroyed();
        return;
    }
    if (!template_) engine_->Register(ref);
}

bool SceneObject::IsGone(const Component& c) {
    return c.IsDestroyed();
}

bool SceneObject::VisitHierarchy(bool includeInactive,
                                 const std::function<bool(const SceneObject&)>& visit) const {
    if (IsDestroyed()) return false;
    if (!includeInactive && !template_ && !ActiveInHierarchy()) return false;
    if (visit(*this)) return true;
    // Depth first without recursion; the frames of all real hierarchies fit inline.
    struct Frame {
        const SceneObject* object;
        size_t nextChild;
    };
    constexpr size_t kInline = 32;
    Frame inlineFrames[kInline];
    std::vector<Frame> deepFrames;
    size_t depth = 0;
    auto at = [&](size_t i) -> Frame& {
        return deepFrames.empty() ? inlineFrames[i] : deepFrames[i];
    };
    auto push = [&](const SceneObject* o) {
        if (depth == kInline && deepFrames.empty())
            deepFrames.assign(inlineFrames, inlineFrames + kInline);
        if (deepFrames.empty())
            inlineFrames[depth] = {o, 0};
        else if (depth < deepFrames.size())
            deepFrames[depth] = {o, 0};
        else
            deepFrames.push_back({o, 0});
        ++depth;
    };
    push(this);
    while (depth > 0) {
        Frame& top = at(depth - 1);
        const auto& children = top.object->transform_.Children();
        if (top.nextChild >= children.size()) {
            --depth;
            continue;
        }
        const SceneObject& o = children[top.nextChild++]->GetObject();
        if (o.IsDestroyed() || (!includeInactive && !o.activeSelf_)) continue;
        if (visit(o)) return true;
        push(&o);
    }
    return false;
}

}  // namespace Platform
