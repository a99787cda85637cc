#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/core/object.h"
#include "platform/scene/engine_system.h"

namespace Platform {

class AudioSource;
class Engine;

/// Plays the sources' clips through the mixer into the output (headless: a NullAudioOutput
/// that hears nothing, so nothing is mixed).
/// Obtained with `engine.System<AudioSystem>()`. After each frame's updates it applies every
/// source's volume and mute flag and mixes the frame's unscaled time: sound does not follow the
/// time scale.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioOutput& Output() const { return *output_; }
    /// Replaces the output (null: the headless one that hears nothing); mixing goes on at its
    /// rate.
    AudioOutput& SetOutput(std::unique_ptr<AudioOutput> output);
    AudioMixer& Mixer() { return mixer_; }

    /// Scales every source, in [0, 1].
    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    /// Starts the source's clip from the beginning (see AudioSource::Play).
    void Play(AudioSource& source);
    void Stop(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;

    void AfterUpdate(float dt) override;

private:
    struct Voice {
        Handle<AudioSource> source;
        const AudioSource* identity;
        AudioMixer::VoiceId id;
    };
    static std::unique_ptr<AudioOutput> Unheard();
    float GainOf(const AudioSource& source) const;
    void Restart();

    Engine& engine_;
    std::unique_ptr<AudioOutput> output_;
    AudioMixer mixer_;
    std::vector<Voice> voices_;
    std::vector<float> buffer_;
    float masterVolume_ = 1;
    double startedAt_ = 0;  // unscaled time the sample count is measured from
    int64_t written_ = 0;
};

}  // namespace Platform
