/*
 * Keeps a component's enabled state and passes its routines and named calls to the engine, which
 * runs them. Nearly everything here reaches the engine through object_, so the component must be
 * attached first.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Platform {

// The owner, lifecycle flags and engine-owned lists start at their defaults, so a copy is
// unattached and not yet awoken. Operations can be shared because each takes its target as an
// argument.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), operations_(other.operations_) {}

const Time& Component::GetTime() const {
    return GetEngine().GetTime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) GetEngine().RaiseLayoutVersion();
    // Before Awake only the flag changes; no enable or disable hook may run yet.
    if (!object_ || object_->IsTemplate() || IsDestroyed() || !awoken_) return;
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

void Component::Invoke(const std::string& name, double delay) {
    // The rate of -1 tells a single call from a repeating one.
    GetEngine().Schedule(*this, name, delay, -1);
}
void Component::InvokeRepeating(const std::string& name, double delay, double rate) {
    GetEngine().Schedule(*this, name, delay, rate);
}
void Component::CancelInvoke(const std::string& name) {
    GetEngine().CancelScheduled(*this, &name);
}
void Component::CancelInvoke() {
    // A null name stands for every scheduled call of this component.
    GetEngine().CancelScheduled(*this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
    return GetEngine().IsScheduled(*this, &name);
}
bool Component::IsInvoking() const {
    return GetEngine().IsScheduled(*this, nullptr);
}

bool Component::CallOperation(const std::string& name) {
    for (auto& [opName, op] : operations_) {
        // If a name was bound twice, the first binding wins.
        if (opName == name) {
            op(*this);
            return true;
        }
    }
    return false;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the active exception to recover its type. Returning normally then ends just
        // this routine.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown error");
    }
}

}  // namespace Platform
