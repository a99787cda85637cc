/*
 * Links audio sources to mixer voices and feeds the output as unscaled time passes. Play() gives a
 * source a voice, and AfterUpdate() drops finished voices, refreshes the gains, then mixes or
 * skips the samples now due. That number comes from the total time since startedAt_ less written_,
 * so rounding does not build up from frame to frame.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_output.h"
#include "platform/scene/engine.h"

namespace Platform {

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), output_(Unheard()), mixer_(output_->SampleRate()) {
    Restart();
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioOutput> AudioSystem::Unheard() {
    return std::make_unique<NullAudioOutput>(44100, false);
}

void AudioSystem::Restart() {
    // Both change together because written_ counts samples at the current rate. After 10 seconds
    // at 44100, a switch to 22050 with the old count would write nothing for another 10 seconds.
    startedAt_ = engine_.GetTime().UnscaledTimeSinceStart();
    written_ = 0;
}

AudioOutput& AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : Unheard();
    mixer_.SetSampleRate(output_->SampleRate());
    Restart();
    return *output_;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::GainOf(const AudioSource& s) const {
    return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * masterVolume_;
}

void AudioSystem::Play(AudioSource& source) {
    // Dropping the old voice first keeps each source to one voice.
    Stop(source);
    if (!source.clip) return;
    AudioMixer::VoiceId id = mixer_.Play(source.clip, GainOf(source), source.loop);
    // An empty clip gets id 0 and no voice, yet its start is still reported below.
    if (id) voices_.push_back({Handle<AudioSource>(&source), &source, id});
    output_->Started({source.clip->Name(), source.Name(), source.volume, source.mute, source.loop,
                      engine_.GetTime().UnscaledTimeSinceStart()});
}

void AudioSystem::Stop(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        // The address is only compared, never followed, so this works whatever state the handle is
        // in.
        if (v.identity != &source) return false;
        mixer_.Stop(v.id);
        return true;
    });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.identity == &source && v.source.IsAlive() && mixer_.IsPlaying(v.id);
    });
}

void AudioSystem::AfterUpdate(float) {
    // A destroyed source falls silent; mute and volume apply from this frame's mix on.
    std::erase_if(voices_, [&](const Voice& v) {
        const AudioSource* s = v.source.Get();
        if (s && mixer_.IsPlaying(v.id)) {
            mixer_.SetGain(v.id, GainOf(*s));
            return false;
        }
        mixer_.Stop(v.id);
        return true;
    });
    // Frame lengths are summed in floats: allow the engine's slack before rounding down.
    double elapsed = engine_.GetTime().UnscaledTimeSinceStart() - startedAt_;
    // At 60 frames a second and 22050 Hz a frame is 367.5 samples: the first writes 367, the
    // second 368.
    auto due = static_cast<int64_t>(std::floor((elapsed + 1e-6) * mixer_.SampleRate()));
    if (due <= written_) return;
    const auto samples = static_cast<size_t>(due - written_);
    written_ = due;
    if (!output_->Listening()) {
        mixer_.Skip(samples);
        return;
    }
    buffer_.resize(samples);
    mixer_.Mix(buffer_);
    output_->Write(buffer_);
}

}  // namespace Platform
