#pragma once

#include <cstdint>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace Platform {

/// Told when the particle effect on the same object has stopped. Implemented by components
/// that react to an effect's end.
class IParticleStopListener {
public:
    virtual ~IParticleStopListener() = default;
    virtual void OnParticleSystemStopped() = 0;
};

/// What an effect does to its object once it has stopped.
enum class StopAction { None, Disable, Destroy };

/// How the front end draws an effect's particles: soft round puffs, glowing sparks that add
/// their light (fire, fireworks), droplets stretched along their flight (blood), or spinning
/// paper flakes of many colours (confetti).
enum class ParticleShape { Round, Glow, Droplet, Flake };

/// A particle effect, timed but not simulated: it emits for `duration` seconds of scaled time
/// (for ever when looping) and has stopped once its last particles, which live `startLifetime`
/// seconds, are gone. Then it tells every IParticleStopListener on its object and applies its
/// stop action. The desktop front end draws it.
class ParticleSystem : public Component {
public:
    float duration = 1;
    float startLifetime = 0;
    bool loop = false;
    /// Plays each time the component becomes active.
    bool playOnAwake = true;
    StopAction stopAction = StopAction::None;
    Color startColor = Color::White();
    /// Only the drawing reads it.
    ParticleShape shape = ParticleShape::Round;

    /// Starts from the beginning, also when already playing.
    void Play();
    /// Stops emitting; the effect has stopped once the particles out now have died (at once
    /// when they live no time). Nothing when already stopped.
    void Stop();
    /// Emitting, or waiting for its last particles.
    bool IsPlaying() const { return state_ != State::Stopped; }
    bool IsEmitting() const { return state_ == State::Emitting; }
    /// Seconds since it was last started.
    float Time() const { return static_cast<float>(time_); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Emitting, Draining };
    void Finish();

    State state_ = State::Stopped;
    double time_ = 0;
    double stopsAt_ = 0;
    int64_t startFrame_ = 0;
};

}  // namespace Platform
