/*
 * Ties each object to a shared life record through which handles learn of its destruction. To copy
 * a template, open a CloneScope, reserve every original, then copy while the scope is still open.
 */
#include "platform/core/object.h"

#include <cassert>
#include <unordered_map>

namespace Platform {

struct CloneScope::Impl {
    std::unordered_map<const Life*, std::shared_ptr<Life>> map;
};

namespace {
thread_local CloneScope::Impl* activeScope = nullptr;
ObjectFreedHook freedHook = nullptr;
}  // namespace

void SetObjectFreedHook(ObjectFreedHook hook) {
    freedHook = hook;
}

Object::Object() : life_(std::make_shared<Life>()) {
    life_->target = this;
}

Object::Object(const Object& other) {
    life_ = activeScope ? CloneScope::Remap(other.life_) : nullptr;
    // Remap returns an unreserved life unchanged; sharing it would redirect the original's handles
    // to the copy.
    if (!life_ || life_ == other.life_) life_ = std::make_shared<Life>();
    life_->target = this;
}

Object::~Object() {
    // The hook runs while the life still points here, but derived parts are already destroyed.
    if (freedHook) freedHook(*this);
    life_->destroyed = true;
    life_->target = nullptr;
}

CloneScope::CloneScope() : impl_(std::make_unique<Impl>()) {
    assert(!activeScope && "template copies do not nest");
    activeScope = impl_.get();
}

CloneScope::~CloneScope() {
    activeScope = nullptr;
}

void CloneScope::Reserve(const Object& original) {
    // Reserving an object twice keeps the first life.
    impl_->map.emplace(original.GetLife().get(), std::make_shared<Life>());
}

std::shared_ptr<Life> CloneScope::Remap(const std::shared_ptr<Life>& life) {
    if (!activeScope || !life) return life;
    auto it = activeScope->map.find(life.get());
    return it == activeScope->map.end() ? life : it->second;
}

bool CloneScope::Active() {
    return activeScope != nullptr;
}

}  // namespace Platform
