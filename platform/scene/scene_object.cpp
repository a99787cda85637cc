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

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (!t->GetObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    OnHierarchyActiveMaybeChanged(was);
}

void SceneObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
    if (template_ || IsDestroyed()) return;
    bool now = ActiveInHierarchy();
    if (now == wasActiveInHierarchy) return;
    if (now)
        engine_->HierarchyActivated(*this);
    else
        engine_->HierarchyDeactivated(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> c, Cloner cloner) {
    Component& ref = *c;
    ref.object_ = this;
    components_.push_back(std::move(c));
    cloners_.push_back(cloner);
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
