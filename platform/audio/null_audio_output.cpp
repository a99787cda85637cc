#include "platform/audio/null_audio_output.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void NullAudioOutput::Write(std::span<const float> samples) {
    samplesWritten_ += static_cast<int64_t>(samples.size());
    for (float s : samples) {
        float a = std::fabs(s);
        if (a > 0) ++audibleSamples_;
        peak_ = std::max(peak_, a);
    }
}

void NullAudioOutput::Clear() {
    plays_.clear();
    samplesWritten_ = 0;
    audibleSamples_ = 0;
    peak_ = 0;
}

}  // namespace Platform
