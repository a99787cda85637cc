#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace Platform {

class Transform;

/// The playing position in one clip, shared by the animation player and the animator.
/// Time does not advance in the frame the clip was started, so that a clip of length d started
/// at time t ends in the first frame whose time is at least t + d.
class ClipCursor {
public:
    /// Starts `clip` from its beginning in frame `frame`.
    void Start(AnimationClipRef clip, int64_t frame);
    void Stop() { playing_ = false; }
    bool Playing() const { return playing_; }
    const AnimationClipRef& Clip() const { return clip_; }
    /// Seconds into the clip (within the current lap of a looping one).
    double Time() const { return time_; }

    /// Moves `delta` clip seconds on (none in the start frame), poses `target` and returns the
    /// events passed, in time order (of equal times, in the clip's order). A clip that does not
    /// loop stops at its end. The list is the cursor's own room, valid until its next Advance,
    /// and so is the clip the events belong to, even when a callback starts another.
    const std::vector<const AnimationEvent*>& Advance(double delta, int64_t frame,
                                                      Transform& target);

private:
    void Collect(double from, double to, bool includeFrom);

    AnimationClipRef clip_;
    AnimationClipRef passedClip_;  // the clip `passed_` points into
    std::vector<const AnimationEvent*> passed_;
    double time_ = 0;
    int64_t startFrame_ = 0;
    bool playing_ = false;
    bool fresh_ = false;  // nothing sampled yet: events at the very start are still due
};

}  // namespace Platform
