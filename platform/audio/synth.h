#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Platform::Synth {

/// The sample rate of the game's synthesised sounds.
inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Triangle, Noise };

/// A tone whose pitch glides exponentially from `fromHz` to `toHz` over `seconds`.
std::vector<float> Sweep(Wave wave, float fromHz, float toHz, float seconds,
                         int sampleRate = kSampleRate);
/// White noise, the same for the same seed.
std::vector<float> Noise(float seconds, uint32_t seed, int sampleRate = kSampleRate);
/// Multiplies by a linear attack of `attack` seconds, then an exponential decay that falls by
/// 60 dB over `decay` seconds.
void Envelope(std::vector<float>& samples, float attack, float decay, int sampleRate = kSampleRate);
/// Adds `gain` times `other` into `into` from sample `offset` on, growing it as needed.
void MixInto(std::vector<float>& into, const std::vector<float>& other, float gain,
             size_t offset = 0);

/// One voice of a synthesised sound: a tone gliding from `fromHz` to `toHz` (noise for
/// Wave::Noise) under an envelope, added in at `gain` from `at` seconds into the sound.
struct Layer {
    Wave wave = Wave::Sine;
    float fromHz = 440, toHz = 440;
    float seconds = 0.1f;
    float attack = 0.005f, decay = 0.1f;
    float gain = 1;
    float at = 0;
    uint32_t seed = 1;  // the noise's
};

/// A sound made of layers, normalised so that its loudest sample is `peak`: the game describes
/// its sounds with these and the platform makes them.
struct SoundDefinition {
    std::string name;
    std::vector<Layer> layers;
    float peak = 0.8f;
};

/// The clip of `sound` at `sampleRate`, the same samples every time.
AudioClipRef Make(const SoundDefinition& sound, int sampleRate = kSampleRate);

}  // namespace Platform::Synth
