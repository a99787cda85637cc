#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// A sound: mono PCM samples in [-1, 1] at a sample rate. Clips are assets, shared between
/// sources; they never change once made.
class AudioClip {
public:
    /// Null (and an error logged) when the rate is not positive.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                      int sampleRate);
    /// From 16-bit signed samples (full scale 32768).
    static std::shared_ptr<const AudioClip> FromInt16(std::string name,
                                                      std::span<const int16_t> samples,
                                                      int sampleRate);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int SampleCount() const { return static_cast<int>(samples_.size()); }
    /// Seconds.
    float Length() const { return static_cast<float>(samples_.size()) / sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    /// The samples as 16-bit, clipped to full scale.
    std::vector<int16_t> ToInt16() const;

private:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate)
        : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace Platform
