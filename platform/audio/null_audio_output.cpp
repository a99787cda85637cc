/*
 * Stands in for a sound device by recording the latest starts and measuring the samples written.
 */
#include "platform/audio/null_audio_output.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void NullAudioOutput::Started(const PlayReport& report) {
    ++playCount_;
    // The 65th start pushes out the first, while playCount_ goes on counting.
    if (plays_.size() == kKeptPlays) plays_.pop_front();
    plays_.push_back(report);
}

void NullAudioOutput::Write(std::span<const float> samples) {
    samplesWritten_ += static_cast<int64_t>(samples.size());
    for (float s : samples) {
        float a = std::fabs(s);
        if (a > 0) ++audibleSamples_;
        peak_ = std::max(peak_, a);
    }
}

// The sample rate and the measuring flag stay as constructed.
void NullAudioOutput::Clear() {
    plays_.clear();
    playCount_ = 0;
    samplesWritten_ = 0;
    audibleSamples_ = 0;
    peak_ = 0;
}

}  // namespace Platform
