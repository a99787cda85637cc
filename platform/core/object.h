#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/type_cast.h"

namespace Platform {

class Object;

/// The shared record of one object's life. Handles hold it; the object marks it when destroyed.
struct Life {
    Object* target = nullptr;
    bool destroyed = false;
};

/// Called from every Object's destructor, so that a registry holding plain pointers to objects
/// (the messenger's listener owners) can forget them before the memory goes. One per process.
using ObjectFreedHook = void (*)(const Object& object);
void SetObjectFreedHook(ObjectFreedHook hook);

/// Base of everything a handle can point at: scene objects and components.
/// Copying an object gives the copy a life of its own (see CloneScope for templates).
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// True once the object was destroyed; its memory may still exist until the end of the frame.
    bool IsDestroyed() const { return life_->destroyed; }
    const std::shared_ptr<Life>& GetLife() const { return life_; }

protected:
    void MarkDestroyed() { life_->destroyed = true; }

private:
    std::shared_ptr<Life> life_;
};

/// While a template is being copied, maps each life inside the template to the life its copy
/// will have, so that handles copied along point inside the copy. One scope per thread.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    /// Reserves the copy's life for `original` (call for every object of the template first).
    void Reserve(const Object& original);
    /// The copy's life for `life`, or null when `life` is outside the template.
    static std::shared_ptr<Life> Remap(const std::shared_ptr<Life>& life);
    static bool Active();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

/// A reference to an object that knows when its target was destroyed.
/// `IsAlive()` (and the bool conversion) is the is-alive test: a destroyed target counts as
/// absent. `IsSet()` is the plain test: true once a target was assigned, even after it died.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<Object, U> &&
                                                std::is_convertible_v<U*, T*>>>
    Handle(U* target) : life_(target ? target->GetLife() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<Object, U> &&
                                                std::is_convertible_v<U*, T*>>>
    Handle(U& target) : life_(target.GetLife()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : life_(CloneScope::Remap(other.GetLifeRecord())) {}

    Handle(const Handle& other) : life_(CloneScope::Remap(other.life_)) {}
    Handle(Handle&&) noexcept = default;
    Handle& operator=(const Handle& other) {
        life_ = CloneScope::Remap(other.life_);
        return *this;
    }
    Handle& operator=(Handle&&) noexcept = default;

    /// The target, or null when it was never set or has been destroyed.
    T* Get() const {
        if (!life_ || life_->destroyed || !life_->target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(life_->target);
        else
            return CachedCast<T>(life_->target);
    }
    /// The target even when destroyed (its memory lasts until the end of the frame); null when
    /// never set. For identity checks only.
    T* GetEvenIfDestroyed() const {
        if (!life_ || !life_->target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(life_->target);
        else
            return CachedCast<T>(life_->target);
    }
    bool IsAlive() const { return Get() != nullptr; }
    bool IsSet() const { return life_ != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { life_.reset(); }

    const std::shared_ptr<Life>& GetLifeRecord() const { return life_; }
    template <class U>
    bool operator==(const Handle<U>& o) const {
        return life_ == o.GetLifeRecord();
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    std::shared_ptr<Life> life_;
};

}  // namespace Platform
