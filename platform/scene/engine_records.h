#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine.h"

// What the engine's parts (the loop, objects, lifecycle, routines) share; not for other code.
namespace Platform {

namespace detail {

// Virtual time is summed in doubles: compare with a little slack for the sums' rounding.
constexpr double kTimeEpsilon = 1e-6;

enum RoutinePhase { kPhysicsPhase, kFramePhase, kEndPhase };

struct RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    WaitKind wait = WaitKind::None;
    double due = 0;
    std::function<bool()> until;
    RoutineId awaited = 0;
    int64_t frame = 0;  // frame in which it suspended
    int64_t step = 0;   // physics step count when it suspended
    int64_t pass = 0;   // resume pass in which it suspended
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

struct ScheduledCall {
    Component* owner = nullptr;
    std::string name;
    double due = 0;
    double rate = -1;   // < 0: once
    int64_t frame = 0;  // frame in which it was scheduled; the first call comes in a later one
    bool cancelled = false;
};

// Removes `item` from an owner's list of its own entries, whose order does not matter.
template <class T>
void Unlist(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace detail

struct Engine::DelayedDestroy {
    Handle<Object> target;
    double due;
    bool immediateAtFrameEnd;
};

}  // namespace Platform
