/*
 * Keeps start reports in a fixed ring and running totals over the written samples; Clear resets
 * both.
 */
#include "platform/audio/null_audio_output.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void NullAudioOutput::Started(const PlayReport& report) {
    ++playCount_;
    plays_[nextPlay_] = report;
    nextPlay_ = (nextPlay_ + 1) % kKeptPlays;
    keptPlays_ = std::min(keptPlays_ + 1, kKeptPlays);
}

NullAudioOutput::KeptPlays NullAudioOutput::Plays() const {
    // kKeptPlays is added before subtracting because the indices are unsigned. After 70 starts
    // both nextPlay_ and the oldest entry are at 6.
    return {plays_, (nextPlay_ + kKeptPlays - keptPlays_) % kKeptPlays, keptPlays_};
}

void NullAudioOutput::Write(std::span<const float> samples) {
    samplesWritten_ += static_cast<int64_t>(samples.size());
    for (float s : samples) {
        float a = std::fabs(s);
        if (a > 0) ++audibleSamples_;
        peak_ = std::max(peak_, a);
    }
}

void NullAudioOutput::Clear() {
    nextPlay_ = 0;
    keptPlays_ = 0;
    playCount_ = 0;
    samplesWritten_ = 0;
    audibleSamples_ = 0;
    peak_ = 0;
}

}  // namespace Platform
