/*
 * Implements the part of a component that tracks its enabled state and forwards timing, routines
 * and delayed calls to the engine, passing itself as the owner. Operations are the exception: they
 * are looked up by name in the component's own list and run at once. The second half manages the
 * memory of routine frames, recycling freed blocks through per-thread lists, and logs exceptions
 * that escape a routine.
 */
#include "platform/scene/component.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Platform {

// The object link and the awoken state are not taken over, so SetEnabled on a fresh copy only
// records the flag until those are set.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      layoutPart_(other.layoutPart_),
      operations_(other.operations_) {}

const Time& Component::GetTime() const {
    return GetEngine().GetTime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Comes before the early return below, so a layout part raises the version even when it has
    // not awoken or sits on a template.
    if (object_ && layoutPart_) GetEngine().RaiseLayoutVersion();
    if (!object_ || object_->IsTemplate() || IsDestroyed() || !awoken_) return;
    // Enabling under an inactive parent only stores the flag; disabling is passed on whatever the
    // hierarchy's state.
    if (enabled) {
        if (object_->ActiveInHierarchy()) GetEngine().EnableComponent(*this);
    } else {
        GetEngine().DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && object_ && !object_->IsTemplate() &&
           object_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetEngine().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    GetEngine().StopRoutine(*this, id);
}
void Component::StopAllRoutines() {
    GetEngine().StopRoutines(*this);
}

void Component::Invoke(std::string_view name, double delay) {
    GetEngine().Schedule(*this, name, delay, -1);
}
void Component::InvokeRepeating(std::string_view name, double delay, double rate) {
    GetEngine().Schedule(*this, name, delay, rate);
}
void Component::CancelInvoke(std::string_view name) {
    GetEngine().CancelScheduled(*this, &name);
}
void Component::CancelInvoke() {
    GetEngine().CancelScheduled(*this, nullptr);
}
bool Component::IsInvoking(std::string_view name) const {
    return GetEngine().IsScheduled(*this, &name);
}
bool Component::IsInvoking() const {
    return GetEngine().IsScheduled(*this, nullptr);
}

bool Component::CallOperation(std::string_view name) {
    // The first entry with the name wins. Each operation is handed the component to act on, so a
    // list copied from another component works on the copy.
    for (auto& [opName, op] : operations_) {
        if (opName == name) {
            op(*this);
            return true;
        }
    }
    return false;
}

namespace {

// Freed routine frames by size class (64 bytes each, up to 2 KB), at most kKept of each: a
// routine that ends and starts again reuses its frame. Per thread, as the engine is.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 32;
constexpr std::size_t kKept = 32;

struct FrameCache {
    std::vector<void*> free[kFrameClasses];
    ~FrameCache() {
        for (auto& list : free)
            for (void* frame : list)
                ::operator delete(frame);
    }
};

FrameCache& Frames() {
    thread_local FrameCache cache;
    return cache;
}

std::size_t FrameClass(std::size_t size) {
    // Rounds up: 100 bytes give class 2, a block of 128.
    return (size + kFrameClass - 1) / kFrameClass;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(size);  // the sanitizer sees every frame's own life
#endif
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    std::vector<void*>& list = Frames().free[c];
    // Allocates the full class size, not `size`, so that the block fits any later frame of its
    // class.
    if (list.empty()) return ::operator new(c* kFrameClass);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
#if defined(__SANITIZE_ADDRESS__)
    ::operator delete(frame);
    return;
#endif
    // Must give the same class as operator new did for this size, or a short block could be handed
    // to a larger frame.
    const std::size_t c = FrameClass(size);
    if (c < kFrameClasses) {
        std::vector<void*>& list = Frames().free[c];
        if (list.size() < kKept) {
            if (list.capacity() == 0) {
                // The list's own room once, up front; failing that, the frame just goes.
                try {
                    list.reserve(kKept);
                } catch (...) {
                    ::operator delete(frame);
                    return;
                }
            }
            // Cannot throw: the room for kKept entries was reserved and the size is below it.
            list.push_back(frame);
            return;
        }
    }
    ::operator delete(frame);
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception being handled to learn its type. Neither handler passes it on, so
        // the routine goes to its final suspend point.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown error");
    }
}

}  // namespace Platform
