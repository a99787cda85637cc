#pragma once

#include <cstdint>

namespace Platform {

/// The engine's clock. Scaled time follows the global time scale; unscaled time is real time
/// (in headless runs, the fixed frame length per frame). The time base (frame and step lengths,
/// the sums, the step remainder) is kept in doubles, so a long run does not drift; the
/// per-frame lengths are handed to game code as floats.
class Time {
public:
    /// Seconds of scaled time this frame; inside a physics step, the fixed step length.
    float DeltaTime() const {
        return static_cast<float>(inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_);
    }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    /// Exponentially smoothed DeltaTime over the last frames.
    float SmoothDeltaTime() const { return static_cast<float>(smoothDeltaTime_); }
    /// Length of one physics step in scaled seconds (0.02 by default).
    float FixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
    void SetFixedDeltaTime(double seconds);
    /// The global time scale: 1 normal, 0.5 slow motion, 0 paused (no physics step runs).
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    /// Scaled seconds since the start, at the beginning of this frame.
    double TimeSinceStart() const { return time_; }
    /// Unscaled seconds since the start, at the beginning of this frame.
    double UnscaledTimeSinceStart() const { return unscaledTime_; }
    /// Scaled time of the current (or last) physics step.
    double FixedTime() const { return fixedTime_; }
    /// Frames begun so far; the first frame is frame 1.
    int64_t FrameCount() const { return frameCount_; }
    int64_t PhysicsStepCount() const { return stepCount_; }
    /// How far the scaled time has run into the next physics step, 0 to 1: where a drawing
    /// stands between the last step and the next.
    float StepFraction() const {
        const double f = fixedDeltaTime_ > 0 ? accumulator_ / fixedDeltaTime_ : 0;
        return static_cast<float>(f < 0 ? 0 : (f > 1 ? 1 : f));
    }
    /// Frames whose drawing phase has run; during a frame's hooks, one less than FrameCount.
    int64_t RenderedFrameCount() const { return renderedFrameCount_; }
    bool InPhysicsStep() const { return inPhysicsStep_; }

private:
    friend class Engine;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double smoothDeltaTime_ = 0;
    double fixedDeltaTime_ = 0.02;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    int64_t frameCount_ = 0;
    int64_t stepCount_ = 0;
    int64_t renderedFrameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace Platform
