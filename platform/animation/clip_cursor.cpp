/*
 * Moves a time position through a clip, poses the target and gathers the events crossed on the
 * way. Start resets the position; each Advance splits its step into laps when the clip loops, has
 * Collect gather each stretch, then samples the pose at the final time.
 */
#include "platform/animation/clip_cursor.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr double kTimeEpsilon = 1e-6;
// A long frame over a very short looping clip: laps beyond this are skipped, not replayed.
constexpr int kMaxLapsPerAdvance = 16;
}  // namespace

void ClipCursor::Start(AnimationClipRef clip, int64_t frame) {
    clip_ = std::move(clip);
    time_ = 0;
    startFrame_ = frame;
    playing_ = clip_ != nullptr;
    fresh_ = true;
}

// The start is excluded unless includeFrom is set, so an event on a boundary fires once: at 0.5 it
// is taken by the step 0.4 to 0.5 and left out of the step beginning at 0.5. Sorting begins at
// this stretch's first entry, which keeps earlier laps ahead.
void ClipCursor::Collect(double from, double to, bool includeFrom) {
    const size_t first = passed_.size();
    for (const AnimationEvent& e : passedClip_->events)
        if ((includeFrom ? e.time >= from : e.time > from + kTimeEpsilon) &&
            e.time <= to + kTimeEpsilon)
            passed_.push_back(&e);
    // A stable insertion sort of this lap's few events: no room to allocate, as stable_sort
    // would.
    for (size_t i = first + 1; i < passed_.size(); ++i)
        for (size_t j = i; j > first && passed_[j]->time < passed_[j - 1]->time; --j)
            std::swap(passed_[j], passed_[j - 1]);
}

const std::vector<const AnimationEvent*>& ClipCursor::Advance(double delta, int64_t frame,
                                                              Transform& target) {
    // The pointers are dropped before the clip they point into is released.
    passed_.clear();
    passedClip_.reset();
    if (!playing_) return passed_;
    passedClip_ = clip_;  // an event callback may start another clip
    const AnimationClipRef& clip = passedClip_;
    if (frame == startFrame_ || delta < 0) delta = 0;
    const double length = std::max(0.0f, clip->length);
    double from = time_;
    bool includeFrom = fresh_;
    fresh_ = false;
    double to = time_ + delta;
    bool ended = false;
    if (clip->wrapMode == WrapMode::Loop && length > 0) {
        int laps = 0;
        // For length 1 at time 0.9, a delta of 0.3 collects 0.9 to 1, then carries on from 0 to
        // 0.2 with events at 0 included.
        while (to + kTimeEpsilon >= length) {
            if (laps++ < kMaxLapsPerAdvance) Collect(from, length, includeFrom);
            to -= length;
            from = 0;
            includeFrom = true;
            if (laps > kMaxLapsPerAdvance) to = std::fmod(std::max(to, 0.0), length);
        }
        to = std::max(to, 0.0);
    } else if (to + kTimeEpsilon >= length) {
        // An overshoot is cut to the length, so the last pose is exact; a looping clip of length 0
        // also ends here.
        to = length;
        ended = true;
    }
    Collect(from, to, includeFrom);
    time_ = to;
    clip->Sample(target, static_cast<float>(time_));
    if (ended) playing_ = false;
    return passed_;
}

}  // namespace Platform
