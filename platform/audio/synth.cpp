/*
 * Generates the game's sounds as sample buffers. Sweep() and Noise() make raw material, Envelope()
 * shapes its loudness and MixInto() layers it; each finished sound is then scaled to a set peak
 * and wrapped in a clip. Noise uses a fixed seed, so the sounds are the same on each call.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/random.h"

namespace Platform::Synth {

namespace {
size_t Count(float seconds, int rate) {
    // A part sample is cut off and a negative length gives none.
    return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
}

// Keeps a mix inside full scale without changing its shape.
void Normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s)
        top = std::max(top, std::fabs(v));
    // Silence is left alone, as dividing by a top of 0 would give NaN. Quiet sounds are raised to
    // the peak too.
    if (top > 0)
        for (float& v : s)
            v *= peak / top;
}
}  // namespace

std::vector<float> Sweep(Wave wave, float fromHz, float toHz, float seconds, int rate) {
    std::vector<float> out(Count(seconds, rate));
    double phase = 0;
    const double n = static_cast<double>(out.size());
    // From 160 to 520 Hz the ratio is 3.25, so halfway the pitch is about 288 Hz. If either end is
    // not positive the pitch stays at fromHz.
    const double ratio = fromHz > 0 && toHz > 0 ? static_cast<double>(toHz) / fromHz : 1.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double hz = fromHz * std::pow(ratio, static_cast<double>(i) / std::max(1.0, n));
        // Phase is summed step by step because the pitch changes; working it out from the current
        // pitch alone would make the wave jump.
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
    // At least one sample, so the division below is sound and the first sample is always silent.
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
    // New space is filled with zeros, so a mix can start from an empty vector.
    if (into.size() < offset + other.size()) into.resize(offset + other.size(), 0);
    for (size_t i = 0; i < other.size(); ++i)
        into[offset + i] += gain * other[i];
}

AudioClipRef Hit() {
    std::vector<float> crack = Noise(0.12f, 7);
    Envelope(crack, 0.002f, 0.08f);
    std::vector<float> thump = Sweep(Wave::Sine, 140, 50, 0.18f);
    Envelope(thump, 0.003f, 0.16f);
    std::vector<float> out;
    MixInto(out, thump, 0.8f);
    MixInto(out, crack, 0.6f);
    // The weights 0.8 and 0.6 could add up to 1.4, beyond full scale.
    Normalise(out, 0.9f);
    return AudioClip::FromFloat("hit", std::move(out), kSampleRate);
}

AudioClipRef Win() {
    // C5, E5, G5, then a held C6.
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    std::vector<float> out;
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        float seconds = i < 3 ? 0.12f : 0.45f;
        std::vector<float> note = Sweep(Wave::Triangle, notes[i], notes[i], seconds);
        Envelope(note, 0.005f, seconds);
        MixInto(out, note, 0.7f, at);
        // Notes start 0.11 seconds (2425 samples) apart but last 0.12 or more, so each overlaps
        // the next slightly.
        at += Count(0.11f, kSampleRate);
    }
    Normalise(out, 0.8f);
    return AudioClip::FromFloat("win", std::move(out), kSampleRate);
}

AudioClipRef Bounce() {
    std::vector<float> boing = Sweep(Wave::Sine, 160, 520, 0.22f);
    Envelope(boing, 0.004f, 0.2f);
    Normalise(boing, 0.8f);
    return AudioClip::FromFloat("bounce", std::move(boing), kSampleRate);
}

}  // namespace Platform::Synth
