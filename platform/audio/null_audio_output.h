#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_output.h"

namespace Platform {

/// The headless output: plays nothing, records every start and measures what was mixed.
class NullAudioOutput : public AudioOutput {
public:
    explicit NullAudioOutput(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    int SampleRate() const override { return sampleRate_; }
    void Started(const PlayReport& report) override { plays_.push_back(report); }
    void Write(std::span<const float> samples) override;

    /// Every start, in order.
    const std::vector<PlayReport>& Plays() const { return plays_; }
    int64_t SamplesWritten() const { return samplesWritten_; }
    /// Samples written that were not silent.
    int64_t AudibleSamples() const { return audibleSamples_; }
    /// The loudest sample written so far.
    float Peak() const { return peak_; }
    void Clear();

private:
    int sampleRate_;
    std::vector<PlayReport> plays_;
    int64_t samplesWritten_ = 0;
    int64_t audibleSamples_ = 0;
    float peak_ = 0;
};

}  // namespace Platform
