#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// From a multiple of a power-of-two step, adding the step is exact while the sums stay below
// 2^53 steps: the sum of n steps is then the step times n, in one go.
bool StepsAddExactly(double position, double step, double count) {
    int exponent = 0;
    if (std::frexp(step, &exponent) != 0.5) return false;
    const double steps = position / step;
    return steps == std::floor(steps) && count / step < 0x1p52;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

void AudioMixer::SetSampleRate(int sampleRate) {
    if (sampleRate > 0) sampleRate_ = sampleRate;
}

AudioMixer::VoiceId AudioMixer::Play(AudioClipRef clip, float gain, bool loop) {
    // Ids count from 1, leaving 0 to mean no voice. Refusing empty clips also keeps the wrap in
    // Mix() from dividing by 0.
    if (!clip || clip->SampleCount() == 0) return 0;
    VoiceId id = nextId_++;
    voices_.push_back({id, std::move(clip), 0.0, gain, loop});
    return id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = gain;
}

void AudioMixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->Samples();
        const double count = static_cast<double>(s.size());
        // A 22050 Hz clip in a 44100 Hz mix moves half a sample at a time.
        const double step = static_cast<double>(v.clip->SampleRate()) / sampleRate_;
        for (float& o : out) {
            if (v.position >= count) {
                if (!v.loop) break;
                // Keeps the part beyond the end, so the loop stays in step: 100.5 in a clip of 100
                // samples becomes 0.5.
                v.position = std::fmod(v.position, count);
            }
            auto i = static_cast<size_t>(v.position);
            double frac = v.position - static_cast<double>(i);
            float a = s[i];
            // The last sample blends into the first when looping, else into silence.
            float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            o += v.gain * static_cast<float>(a + (b - a) * frac);
            v.position += step;
        }
    }
    // Clipped only once all voices are summed, since later ones may bring the total back into
    // range.
    for (float& o : out)
        o = std::clamp(o, -1.0f, 1.0f);
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.clip->SampleCount(); });
}

void AudioMixer::Skip(size_t samples) {
    // The same walk as Mix, so that a voice ends on the same sample either way; a loop never
    // ends, so it only needs to be in its lap (music goes on all run long).
    for (Voice& v : voices_) {
        const double count = static_cast<double>(v.clip->SampleCount());
        const double step = static_cast<double>(v.clip->SampleRate()) / sampleRate_;
        if (v.loop) {
            v.position = std::fmod(v.position + step * static_cast<double>(samples), count);
            continue;
        }
        if (StepsAddExactly(v.position, step, count)) {
            // The loop below, summed: it adds steps until the clip's end or the samples run out.
            if (v.position < count)
                v.position += step * std::min(std::ceil((count - v.position) / step),
                                              static_cast<double>(samples));
            continue;
        }
        for (size_t k = 0; k < samples; ++k) {
            if (v.position >= count) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, count);
            }
            v.position += step;
        }
    }
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.clip->SampleCount(); });
}

}  // namespace Platform
