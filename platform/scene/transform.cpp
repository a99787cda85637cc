#include "platform/scene/transform.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/scene_object.h"

namespace Platform {

Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    return parent_->Rotation() * localRotation_;
}

void Transform::SetRotation(Quat world) {
    Quat q = parent_ ? Quat::Inverse(parent_->Rotation()) * world : world;
    localRotation_ = q.Normalized();
}

Vec3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    return Vec3::Scale(parent_->LossyScale(), localScale_);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = LossyScale();
    Vec3 v = Quat::Inverse(Rotation()) * (world - Position());
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 dir = worldTarget - Position();
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert((!parent || !parent->IsChildOf(*this)) && "an object cannot become its own descendant");
    if (parent && parent->IsChildOf(*this)) return;
    bool wasActive = owner_->ActiveInHierarchy();
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    owner_->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_->Name() == name) return c;
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace Platform
