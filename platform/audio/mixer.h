#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Platform {

/// Mixes playing clips into one mono stream at the output's rate, resampling each clip
/// linearly. Knows nothing of the engine or of any device.
class AudioMixer {
public:
    using VoiceId = uint64_t;

    explicit AudioMixer(int sampleRate = 44100);

    int SampleRate() const { return sampleRate_; }
    /// Changes the output rate; playing voices keep their place in their clips.
    void SetSampleRate(int sampleRate);

    /// Starts `clip` at `gain`; 0 for a null or empty clip (nothing plays).
    VoiceId Play(AudioClipRef clip, float gain, bool loop = false);
    void SetGain(VoiceId voice, float gain);
    void Stop(VoiceId voice);
    void StopAll() { voices_.clear(); }
    bool IsPlaying(VoiceId voice) const;
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

    /// Writes the next `out.size()` samples of the mix (clipped to [-1, 1]) and moves every
    /// voice on; voices that reach the end of a clip that does not loop are dropped.
    void Mix(std::span<float> out);
    /// Moves every voice on by `samples` as Mix would, without making the mix.
    void Skip(size_t samples);

private:
    struct Voice {
        VoiceId id;
        AudioClipRef clip;
        double position;  // in clip samples
        float gain;
        bool loop;
    };
    Voice* Find(VoiceId id);

    int sampleRate_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace Platform
