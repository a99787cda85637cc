/*
 * Builds clips from layers of generated samples. Make takes each layer through the tone or noise
 * generator, shapes it with Envelope and adds it to a running sum with MixInto; the finished sum
 * is scaled and becomes the clip. Nothing is kept between calls.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/random.h"

namespace Platform::Synth {

namespace {
size_t Count(float seconds, int rate) {
    return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
}

// Keeps a mix inside full scale without changing its shape.
void Normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s)
        top = std::max(top, std::fabs(v));
    // A silent mix has no peak to scale by and is left as it is. Otherwise a quiet mix is raised
    // to the peak, just as a loud one is lowered.
    if (top > 0)
        for (float& v : s)
            v *= peak / top;
}
}  // namespace

std::vector<float> Sweep(Wave wave, float fromHz, float toHz, float seconds, int rate) {
    std::vector<float> out(Count(seconds, rate));
    double phase = 0;
    const double n = static_cast<double>(out.size());
    const double ratio = fromHz > 0 && toHz > 0 ? static_cast<double>(toHz) / fromHz : 1.0;
    const bool steady = ratio == 1.0;  // a held note: no glide to work out per sample
    for (size_t i = 0; i < out.size(); ++i) {
        // Equal times give equal pitch ratios: from 440 to 880 Hz the halfway sample is at about
        // 622 Hz.
        double hz =
            steady ? fromHz : fromHz * std::pow(ratio, static_cast<double>(i) / std::max(1.0, n));
        // Summing the phase keeps the wave continuous while the pitch moves; only the fraction of
        // a cycle is kept.
        phase += hz / rate;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase);
        switch (wave) {
            case Wave::Sine:
                out[i] = std::sin(2 * Mathf::Pi * p);
                break;
            case Wave::Square:
                out[i] = p < 0.5f ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
            case Wave::Noise:  // made by Noise
                // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back.
                out[i] = 1 - 4 * std::fabs(p - 0.5f);
                break;
        }
    }
    return out;
}

std::vector<float> Noise(float seconds, uint32_t seed, int rate) {
    Random random(seed);
    std::vector<float> out(Count(seconds, rate));
    for (float& v : out)
        v = random.Range(-1.0f, 1.0f);
    return out;
}

void Envelope(std::vector<float>& samples, float attack, float decay, int rate) {
    // At least one, so that a zero attack does not divide by zero; the first sample's gain is 0
    // even then.
    const float attackSamples = std::max(1.0f, attack * static_cast<float>(rate));
    // exp(-6.9) is -60 dB.
    const float k = decay > 0 ? 6.9f / (decay * static_cast<float>(rate)) : 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        float t = static_cast<float>(i);
        float gain = t < attackSamples ? t / attackSamples : std::exp(-k * (t - attackSamples));
        samples[i] *= gain;
    }
}

void MixInto(std::vector<float>& into, const std::vector<float>& other, float gain, size_t offset) {
    if (into.size() < offset + other.size()) into.resize(offset + other.size(), 0);
    for (size_t i = 0; i < other.size(); ++i)
        into[offset + i] += gain * other[i];
}

AudioClipRef Make(const SoundDefinition& sound, int rate) {
    std::vector<float> out;
    for (const Layer& l : sound.layers) {
        std::vector<float> voice = l.wave == Wave::Noise
                                       ? Noise(l.seconds, l.seed, rate)
                                       : Sweep(l.wave, l.fromHz, l.toHz, l.seconds, rate);
        Envelope(voice, l.attack, l.decay, rate);
        MixInto(out, voice, l.gain, Count(l.at, rate));
    }
    // Scaling only the whole sum keeps the layers' gains in proportion.
    Normalise(out, sound.peak);
    return AudioClip::FromFloat(sound.name, std::move(out), rate);
}

}  // namespace Platform::Synth
