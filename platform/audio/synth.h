#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Platform::Synth {

/// The sample rate of the game's synthesised sounds.
inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Triangle };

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

/// Sound slot 0: a short punch, a noise crack over a falling thump.
AudioClipRef Hit();
/// Sound slot 1: a rising major arpeggio.
AudioClipRef Win();
/// Sound slot 2: the trampoline's springy upward glide.
AudioClipRef Bounce();

}  // namespace Platform::Synth
