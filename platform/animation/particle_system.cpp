#include "platform/animation/particle_system.h"

#include <limits>

#include "platform/scene/engine.h"

namespace Platform {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void ParticleSystem::Play() {
    state_ = State::Emitting;
    time_ = 0;
    // A looping effect has no end until Stop() sets one; otherwise duration 1 and lifetime 0.5 end
    // it at 1.5.
    stopsAt_ = loop ? std::numeric_limits<double>::infinity()
                    : static_cast<double>(duration) + startLifetime;
    startFrame_ = GetTime().FrameCount();
}

void ParticleSystem::Stop() {
    if (state_ != State::Emitting) return;
    state_ = State::Draining;
    stopsAt_ = time_ + startLifetime;
    if (startLifetime <= 0) Finish();
}

void ParticleSystem::Finish() {
    state_ = State::Stopped;
    SceneObject& object = GetObject();
    // The listeners on the object now, by place in its list (a listener may add components;
    // one destroyed by an earlier listener is not told): no list is built for this.
    const auto& components = object.Components();
    for (size_t i = 0, n = components.size(); i < n; ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyed()) continue;
        if (auto* listener = CachedCast<IParticleStopListener>(c))
            listener->OnParticleSystemStopped();
    }
    if (IsDestroyed()) return;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            object.SetActive(false);
            break;
        case StopAction::Destroy:
            GetEngine().Destroy(object);
            break;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Switched off mid-effect: it simply ends, with no report.
void ParticleSystem::OnDisable() {
    state_ = State::Stopped;
}

void ParticleSystem::Update() {
    // The frame's delta covers time before Play(), so the start frame adds nothing.
    if (state_ == State::Stopped || GetTime().FrameCount() == startFrame_) return;
    time_ += GetTime().DeltaTime();
    if (state_ == State::Emitting && !loop && time_ + kTimeEpsilon >= duration)
        state_ = State::Draining;
    if (time_ + kTimeEpsilon >= stopsAt_) Finish();
}

}  // namespace Platform
