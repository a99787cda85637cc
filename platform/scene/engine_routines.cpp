/*
 * Runs the routines and the named delayed calls of components. Both kinds of entry are owned by an
 * engine-wide list and also listed by plain pointer in their component, which is how they are
 * stopped or looked up by owner. StartRoutine runs a routine to its first wait, ResumeRoutines
 * continues those whose wait is over in the given phase, and RunScheduledCalls fires what is due.
 * Ending an entry only marks it and takes it off the component's list, so indexes into the
 * engine-wide lists hold while user code runs inside the loops.
 */
#include "platform/scene/engine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/engine_records.h"

namespace Platform {

using namespace detail;  // the time slack, the routine phases

// Routines -----------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (owner.IsDestroyed() || !owner.GetObject().ActiveInHierarchy()) {
        Log::Error("Routine could not be started because the object '" + owner.Name() +
                   "' is inactive");
        return 0;
    }
    std::unique_ptr<RoutineEntry> entry;
    if (spareRoutines_.empty()) {
        entry = std::make_unique<RoutineEntry>();
    } else {
        entry = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        *entry = RoutineEntry{};
    }
    // Ids must rise in the order entries are appended, since RoutineRunning searches the list by
    // id.
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->handle = routine.Release();
    if (!entry->handle) return 0;
    RoutineEntry& r = *entry;
    routines_.push_back(std::move(entry));
    owner.routines_.push_back(&r);
    // Copied before Resume, which may run the routine to its end and kill the entry; the id
    // returned can therefore belong to a finished routine.
    const RoutineId id = r.id;
    Resume(r);
    return id;
}

void Engine::Resume(RoutineEntry& r) {
    // While this is set, a stop only raises stopRequested: a coroutine frame must not be destroyed
    // while it executes. The request is honoured below, once the routine has suspended.
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.stopRequested || r.handle.done()) {
        KillRoutine(r);
        return;
    }
    auto& p = r.handle.promise();
    r.wait = p.wait;
    r.until = std::move(p.until);
    r.awaited = p.awaited;
    r.frame = time_.frameCount_;
    r.step = time_.stepCount_;
    r.pass = routinePass_;
    switch (r.wait) {
        case WaitKind::ScaledSeconds:
            r.due = time_.time_ + p.seconds;
            break;
        case WaitKind::UnscaledSeconds:
            r.due = time_.unscaledTime_ + p.seconds;
            break;
        default:
            r.due = 0;
            break;
    }
}

void Engine::ResumeRoutines(int phase) {
    ++routinePass_;
    const int64_t pass = routinePass_;
    // The count is fixed up front: routines started during the pass have already run to their
    // first wait inside StartRoutine.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry& r = *routines_[i];
        if (r.dead || r.running || r.pass == pass) continue;
        bool due = false;
        switch (r.wait) {
            case WaitKind::NextPhysicsStep:
                due = phase == kPhysicsPhase && time_.stepCount_ > r.step;
                break;
            case WaitKind::EndOfFrame:
                due = phase == kEndPhase;
                break;
            case WaitKind::ScaledSeconds:
                // The frame test makes even a wait of 0 seconds last until a later frame. The
                // slack absorbs rounding: with due at 7.0, a time of 6.9999995 is enough.
                due = phase == kFramePhase && time_.frameCount_ > r.frame &&
                      time_.time_ + kTimeEpsilon >= r.due;
                break;
            case WaitKind::UnscaledSeconds:
                due = phase == kFramePhase && time_.frameCount_ > r.frame &&
                      time_.unscaledTime_ + kTimeEpsilon >= r.due;
                break;
            case WaitKind::NextFrame:
                due = phase == kFramePhase && time_.frameCount_ > r.frame;
                break;
            case WaitKind::Until:
                due =
                    phase == kFramePhase && time_.frameCount_ > r.frame && (!r.until || r.until());
                break;
            case WaitKind::Routine:
                // No frame test here, so list order decides. If routine 5 waits for 3, which ends
                // earlier in this pass, 5 continues in the same pass; if it waits for 6, it
                // continues in the next frame-phase pass.
                due = phase == kFramePhase && !RoutineRunning(r.awaited);
                break;
            case WaitKind::None:
                due = phase == kFramePhase;
                break;
        }
        // The check above may have run user code that stopped this routine.
        if (due && !routines_[i]->dead) Resume(*routines_[i]);
    }
}

bool Engine::RoutineRunning(RoutineId id) const {
    // Entries are added with rising ids and removed keeping their order: a binary search.
    auto it = std::lower_bound(
        routines_.begin(), routines_.end(), id,
        [](const std::unique_ptr<RoutineEntry>& r, RoutineId wanted) { return r->id < wanted; });
    return it != routines_.end() && (*it)->id == id && !(*it)->dead;
}

void Engine::KillRoutine(RoutineEntry& r) {
    Unlist(r.owner->routines_, &r);
    r.dead = true;
    deadRoutines_ = true;
    // Last: ending the frame runs the destructors of the routine's locals.
    Routine::Handle handle = std::exchange(r.handle, {});
    // The entry is already dead and off its owner's list, so a local whose destructor stops
    // routines cannot reach it a second time.
    handle.destroy();
}

void Engine::StopRoutine(Component& owner, RoutineId id) {
    // Only the owner's own routines are searched; another component's id has no effect. The return
    // matters, as KillRoutine changes the list being iterated.
    for (RoutineEntry* r : owner.routines_) {
        if (r->id != id) continue;
        if (r->running)
            r->stopRequested = true;
        else
            KillRoutine(*r);
        return;
    }
}

void Engine::StopRoutines(Component& owner) {
    // From the back: killing one removes it by moving the last one into its place.
    auto& list = owner.routines_;
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // a routine's locals stopped others as they ended
        RoutineEntry& r = *list[i];
        if (r.running)
            r.stopRequested = true;
        else
            KillRoutine(r);
    }
}

// Scheduled calls ------------------------------------------------------------------------------

void Engine::Schedule(Component& owner, std::string_view name, double delay, double rate) {
    bool bound = std::any_of(owner.operations_.begin(), owner.operations_.end(),
                             [&](const auto& op) { return op.first == name; });
    if (!bound) {
        Log::Error("Scheduled call '" + std::string(name) +
                   "' is not an operation of the component on '" + owner.Name() + "'");
        return;
    }
    if (owner.IsDestroyed()) return;
    std::unique_ptr<ScheduledCall> call;
    if (spareCalls_.empty()) {
        call = std::make_unique<ScheduledCall>();
    } else {
        call = std::move(spareCalls_.back());
        spareCalls_.pop_back();
    }
    // The name is assigned into the kept string, whose room a reused entry still has.
    call->owner = &owner;
    call->name.assign(name);
    call->due = time_.time_ + std::max(0.0, delay);
    call->rate = rate;
    call->frame = time_.frameCount_;
    call->cancelled = false;
    scheduled_.push_back(std::move(call));
    owner.scheduledCalls_.push_back(scheduled_.back().get());
}

void Engine::DropScheduled(ScheduledCall& s) {
    if (s.cancelled) return;
    s.cancelled = true;
    Unlist(s.owner->scheduledCalls_, &s);
    deadCalls_ = true;
}

void Engine::CancelScheduled(Component& owner, const std::string_view* name) {
    auto& list = owner.scheduledCalls_;
    // From the back, because Unlist fills the gap with the last entry, which has then already been
    // checked. A null name cancels everything.
    for (size_t i = list.size(); i-- > 0;)
        if (!name || list[i]->name == *name) DropScheduled(*list[i]);
}

bool Engine::IsScheduled(const Component& owner, const std::string_view* name) const {
    return std::any_of(owner.scheduledCalls_.begin(), owner.scheduledCalls_.end(),
                       [&](const ScheduledCall* s) { return !name || s->name == *name; });
}

void Engine::RunScheduledCalls() {
    for (size_t i = 0, n = scheduled_.size(); i < n; ++i) {
        // A call may schedule more and grow the list: the entries themselves stay put.
        for (int fired = 0; fired < 1000; ++fired) {
            ScheduledCall& s = *scheduled_[i];
            if (s.cancelled || s.owner->IsDestroyed()) break;
            // Checked again after each call, so a repeating call catches up: due at 1.0 with a
            // rate of 0.5, at time 2.1 it fires for 1.0, 1.5 and 2.0, then stops with due at 2.5.
            if (time_.time_ + kTimeEpsilon < s.due || time_.frameCount_ == s.frame) break;
            Component* owner = s.owner;
            // The entry stays put, name and all, until the end of the frame (a cancelled one
            // is reused only after that).
            const std::string& name = s.name;
            // A one-time call is dropped before it fires, so its operation no longer finds it
            // scheduled and can schedule the same name afresh.
            if (s.rate < 0)
                DropScheduled(s);
            else
                s.due += s.rate > 0 ? s.rate : time_.deltaTime_ + kTimeEpsilon * 2;
            owner->CallOperation(name);
            // A rate of 0 does not catch up: it fires at most once per run.
            if (s.rate <= 0) break;
        }
    }
}

}  // namespace Platform
