#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/audio/audio_output.h"

namespace Platform {

/// The headless output: plays nothing. It counts the starts and keeps the latest few, so that
/// its memory stays flat over a run of any length. A measuring one (the default) also measures
/// the mix; one that does not measure hears nothing, so the mix is not made at all (the
/// engine's own headless output).
class NullAudioOutput : public AudioOutput {
public:
    /// How many of the latest starts are kept.
    static constexpr size_t kKeptPlays = 64;

    explicit NullAudioOutput(int sampleRate = 44100, bool measure = true)
        : sampleRate_(sampleRate), measure_(measure) {}

    int SampleRate() const override { return sampleRate_; }
    bool Listening() const override { return measure_; }
    void Started(const PlayReport& report) override;
    void Write(std::span<const float> samples) override;

    /// The latest starts (at most kKeptPlays), oldest first.
    const std::deque<PlayReport>& Plays() const { return plays_; }
    /// Every start since the output was made or cleared.
    int64_t PlayCount() const { return playCount_; }
    int64_t SamplesWritten() const { return samplesWritten_; }
    /// Samples written that were not silent.
    int64_t AudibleSamples() const { return audibleSamples_; }
    /// The loudest sample written so far.
    float Peak() const { return peak_; }
    void Clear();

private:
    int sampleRate_;
    bool measure_;
    std::deque<PlayReport> plays_;
    int64_t playCount_ = 0;
    int64_t samplesWritten_ = 0;
    int64_t audibleSamples_ = 0;
    float peak_ = 0;
};

}  // namespace Platform
