/*
 * Steps a playing position through a clip, poses the target there and gathers the names of the
 * events passed. Advance() cuts the elapsed time into intervals, split where a looping clip wraps,
 * and Collect() searches each. An interval leaves out its start unless nothing was sampled yet or
 * a new lap begins.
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

void ClipCursor::Collect(double from, double to, bool includeFrom,
                         std::vector<std::string>& out) const {
    std::vector<const AnimationEvent*> due;
    // An event up to the epsilon past `to` counts now and is shut out by the same epsilon next
    // time, so it is not reported twice.
    for (const AnimationEvent& e : clip_->events)
        if ((includeFrom ? e.time >= from : e.time > from + kTimeEpsilon) &&
            e.time <= to + kTimeEpsilon)
            due.push_back(&e);
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    for (const AnimationEvent* e : due)
        out.push_back(e->name);
}

std::vector<std::string> ClipCursor::Advance(double delta, int64_t frame, Transform& target) {
    std::vector<std::string> events;
    if (!playing_) return events;
    AnimationClipRef clip = clip_;  // an event callback may start another clip
    if (frame == startFrame_ || delta < 0) delta = 0;
    const double length = std::max(0.0f, clip->length);
    double from = time_;
    bool includeFrom = fresh_;
    fresh_ = false;
    double to = time_ + delta;
    bool ended = false;
    if (clip->wrapMode == WrapMode::Loop && length > 0) {
        int laps = 0;
        // With length 1, going from 0.9 by 0.3 collects 0.9 to 1.0 here, then 0 to 0.2 below.
        while (to + kTimeEpsilon >= length) {
            if (laps++ < kMaxLapsPerAdvance) Collect(from, length, includeFrom, events);
            to -= length;
            from = 0;
            includeFrom = true;
            if (laps > kMaxLapsPerAdvance) to = std::fmod(std::max(to, 0.0), length);
        }
        to = std::max(to, 0.0);
    } else if (to + kTimeEpsilon >= length) {
        // The last pose is sampled exactly at the end, before playing_ is cleared.
        to = length;
        ended = true;
    }
    Collect(from, to, includeFrom, events);
    time_ = to;
    clip->Sample(target, static_cast<float>(time_));
    if (ended) playing_ = false;
    return events;
}

}  // namespace Platform
