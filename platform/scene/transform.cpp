#include "platform/scene/transform.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace Platform {

void Transform::Moved() {
    Engine& engine = owner_->GetEngine();
    changedAt_ = ++engine.placementEpoch_;
    StampAncestors(parent_, engine.changeGeneration_);
    if (layout_) engine.RaiseLayoutVersion();
}

void Transform::StampAncestors(Transform* from, uint64_t generation) {
    // Every ancestor learns that something below it moved. An ancestor stamped in this
    // generation already has all of its own ancestors stamped too, so the walk stops there:
    // building a chain from the root down stays linear in its depth.
    for (Transform* p = from; p && p->belowChangedAt_ != generation; p = p->parent_)
        p->belowChangedAt_ = generation;
}

// Each world value is built from the root down with the same operations as the recursive
// definitions (parent's position + parent's rotation * (parent's scale * local)), so a kept
// placement equals a fresh one. Without recursion; chains of stale placements up to kInline
// deep (all real ones) need no allocation.
const Transform::Placement& Transform::WorldPlacement() const {
    const uint64_t epoch = owner_->GetEngine().placementEpoch_;
    if (worldEpoch_ == epoch) return world_;
    constexpr size_t kInline = 32;
    const Transform* inlineChain[kInline];
    std::vector<const Transform*> deepChain;
    size_t depth = 0;
    const Transform* fresh = this;
    for (; fresh && fresh->worldEpoch_ != epoch; fresh = fresh->parent_) {
        if (depth < kInline) {
            inlineChain[depth] = fresh;
        } else {
            if (deepChain.empty()) deepChain.assign(inlineChain, inlineChain + kInline);
            deepChain.push_back(fresh);
        }
        ++depth;
    }
    const Transform* const* chain = depth <= kInline ? inlineChain : deepChain.data();
    const Placement* above = fresh ? &fresh->world_ : nullptr;
    for (size_t i = depth; i-- > 0;) {
        const Transform& t = *chain[i];
        if (above) {
            const Placement& p = *above;
            t.world_ = {p.position + p.rotation * Vec3::Scale(p.scale, t.localPosition_),
                        p.rotation * t.localRotation_, Vec3::Scale(p.scale, t.localScale_)};
        } else {
            t.world_ = {t.localPosition_, t.localRotation_, t.localScale_};
        }
        t.worldEpoch_ = epoch;
        above = &t.world_;
    }
    return world_;
}

Vec3 Transform::InverseTransformPoint(const Placement& w, Vec3 world) {
    Vec3 v = Quat::Inverse(w.rotation) * (world - w.position);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, w.scale.x), div(v.y, w.scale.y), div(v.z, w.scale.z)};
}

Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return WorldPlacement().position;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    return WorldPlacement().rotation;
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(parent_ ? Quat::Inverse(parent_->Rotation()) * world : world);
}

Vec3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    return WorldPlacement().scale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Placement& w = WorldPlacement();
    return w.position + w.rotation * Vec3::Scale(w.scale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return InverseTransformPoint(WorldPlacement(), world);
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 dir = worldTarget - Position();
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A walk up the new parent's chain, which an object without children needs not (a new
    // object under the end of a long chain).
    const bool wouldLoop = parent && !children_.empty() && parent->IsChildOf(*this);
    assert(!wouldLoop && "an object cannot become its own descendant");
    if (wouldLoop) return;
    if (parent && parent->owner_->IsGoingAway()) {
        // Its children go with it: a child put there now would outlive its freed parent.
        Log::Error("'" + owner_->Name() + "' cannot be put under '" + parent->owner_->Name() +
                   "', which is being destroyed");
        return;
    }
    bool wasActive = owner_->ActiveInHierarchy();
    // The old world placement, and the new parent's, are each walked once.
    Placement old = worldPositionStays ? WorldPlacement() : Placement{};
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        // The old parent's chain loses what hung here.
        StampAncestors(parent_, owner_->GetEngine().changeGeneration_);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_->GetEngine().RaiseStructureVersion();
    if (worldPositionStays) {
        if (parent_) {
            const Placement& p = parent_->WorldPlacement();
            localPosition_ = InverseTransformPoint(p, old.position);
            localRotation_ = (Quat::Inverse(p.rotation) * old.rotation).Normalized();
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {div(old.scale.x, p.scale.x), div(old.scale.y, p.scale.y),
                           div(old.scale.z, p.scale.z)};
        } else {
            localPosition_ = old.position;
            localRotation_ = old.rotation.Normalized();
            localScale_ = old.scale;
        }
    }
    Moved();  // only this object and its descendants moved; the new parent's chain is kept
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
