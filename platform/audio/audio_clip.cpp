/*
 * Builds immutable clips from float or 16-bit samples and converts them back; both factories share
 * one rate check, so either can return null.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace Platform {

AudioClipRef AudioClip::FromFloat(std::string name, std::vector<float> samples, int sampleRate) {
    if (sampleRate <= 0) {
        Log::Error("Audio clip '" + name + "' needs a positive sample rate, got " +
                   std::to_string(sampleRate));
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared.
    return AudioClipRef(new AudioClip(std::move(name), std::move(samples), sampleRate));
}

AudioClipRef AudioClip::FromInt16(std::string name, std::span<const int16_t> samples,
                                  int sampleRate) {
    std::vector<float> f(samples.size());
    std::transform(samples.begin(), samples.end(), f.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return FromFloat(std::move(name), std::move(f), sampleRate);
}

std::vector<int16_t> AudioClip::ToInt16() const {
    std::vector<int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        // Full scale is lopsided: -1 becomes -32768, but 1 must stop at 32767 or it would overflow
        // int16_t. Samples made by FromInt16 come back unchanged.
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 32767.0f / 32768.0f) * 32768));
    });
    return out;
}

}  // namespace Platform
