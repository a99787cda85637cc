/*
 * Checks the arithmetic of the mixer, the clips and the synth on buffers short enough to work out
 * by hand. The mixer turns clips into voices, resamples them to its own rate, adds them at their
 * gains and drops each one at its end, on the same sample whether it is mixed or skipped. The clip
 * test covers conversion to and from 16 bits and a refused sample rate, and the synth test
 * measures a rendered sound for level, silence and repeatability.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/core/log.h"

using namespace Platform;

namespace {

AudioClipRef Constant(float value, int count, int rate) {
    return AudioClip::FromFloat("c", std::vector<float>(static_cast<size_t>(count), value), rate);
}

TEST(AudioMixerTest, VoicesAddUpWithTheirGainsAndClip) {
    AudioMixer mixer(100);
    auto a = mixer.Play(Constant(0.5f, 10, 100), 1);
    mixer.Play(Constant(0.25f, 5, 100), 0.8f);
    std::vector<float> out(8);
    mixer.Mix(out);
    // Both voices sound for five samples, 0.5 * 1 + 0.25 * 0.8 = 0.7; after that the first one is
    // alone at 0.5.
    EXPECT_FLOAT_EQ(out[0], 0.7f);
    EXPECT_FLOAT_EQ(out[4], 0.7f);
    EXPECT_FLOAT_EQ(out[5], 0.5f);  // the short one has ended
    EXPECT_EQ(mixer.VoiceCount(), 1);
    // Eight of the voice's ten samples are used up. The last two come out at 0.5 * 4 = 2, held to
    // 1, and the rest of the buffer is silence.
    mixer.SetGain(a, 4);
    mixer.Mix(out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // clipped
    EXPECT_EQ(out[2], 0);
    EXPECT_FALSE(mixer.IsPlaying(a));
    // Id 0 stands for a play that started no voice.
    EXPECT_EQ(mixer.Play(nullptr, 1), 0u);
}

TEST(AudioMixerTest, ClipsAreResampledToTheOutputRate) {
    AudioMixer mixer(200);
    auto ramp = AudioClip::FromFloat("ramp", {0, 1, 0, -1}, 100);
    mixer.Play(ramp, 1);
    // Filled with 9 so that the zeros at the end prove that Mix overwrites the buffer instead of
    // adding to it.
    std::vector<float> out(10, 9);
    mixer.Mix(out);
    // Each output sample moves 100 / 200 = 0.5 through the clip, so every second one is the mean
    // of two neighbours. The last sample, -1, fades towards silence through -0.5.
    std::vector<float> expected{0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f, 0, 0};
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(AudioMixerTest, ALoopingVoiceWrapsUntilStopped) {
    AudioMixer mixer(100);
    auto id = mixer.Play(AudioClip::FromFloat("l", {1, -1}, 100), 1, true);
    std::vector<float> out(5);
    mixer.Mix(out);
    EXPECT_EQ(out, (std::vector<float>{1, -1, 1, -1, 1}));
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.Stop(id);
    mixer.Mix(out);
    EXPECT_EQ(out, std::vector<float>(5, 0));
}

// Skipping (no output listens) ends a voice on the sample mixing would, whatever the step and
// however the samples are cut: the clips' rates give steps of powers of two and others.
TEST(AudioMixerTest, SkippingEndsAVoiceWhereMixingWould) {
    struct Case {
        // The cases step through the clip by 0.5, 1, 2, 1/3 and 1.5 samples.
        int clipRate, mixRate, length;
    } cases[] = {{100, 200, 7}, {100, 100, 9}, {100, 50, 9}, {100, 300, 5}, {300, 200, 11}};
    for (const Case& c : cases) {
        auto clip = Constant(0.5f, c.length, c.clipRate);
        std::vector<float> one(1);
        // Samples mixed one by one until the voice is gone.
        auto samplesToEnd = [&](AudioMixer& mixer, AudioMixer::VoiceId id) {
            int n = 0;
            // The limit keeps a voice that never ends from hanging the test.
            for (; mixer.IsPlaying(id) && n < 1000; ++n)
                mixer.Mix(one);
            return n;
        };
        AudioMixer mixed(c.mixRate);
        const int whole = samplesToEnd(mixed, mixed.Play(clip, 1));
        // Going two past the whole length also covers skips that run beyond the voice's end.
        for (int skipped = 0; skipped <= whole + 2; ++skipped)
            for (int pieces : {1, 2, 3}) {
                SCOPED_TRACE(testing::Message() << c.clipRate << " Hz clip at " << c.mixRate
                                                << " Hz, " << skipped << " skipped in " << pieces);
                AudioMixer mixer(c.mixRate);
                const auto id = mixer.Play(clip, 1);
                // A first mixed sample starts some voices off the step's multiples.
                mixer.Mix(one);
                int left = skipped;
                for (int p = pieces; p > 0; --p) {
                    // Dividing what is left by the pieces still to come uses up every sample: 7 in
                    // three pieces is 2, 2 and 3. With fewer samples than pieces, some skips are
                    // of zero.
                    const int piece = left / p;
                    mixer.Skip(static_cast<size_t>(piece));
                    left -= piece;
                }
                // While the voice outlives the skip, the parts add up to the whole: of 14 samples,
                // 1 mixed and 5 skipped leave 8. Once the skip passes the end nothing remains, so
                // 16 skipped gives 17.
                EXPECT_EQ(1 + skipped + samplesToEnd(mixer, id), std::max(whole, 1 + skipped));
            }
    }
}

TEST(AudioClipTest, Int16SamplesConvertBothWays) {
    // The scale is 32768, so 16384 is 0.5 and -32768 is exactly -1, while 32767 stays just below 1
    // and survives the way back.
    std::vector<int16_t> pcm{0, 16384, -32768, 32767};
    auto clip = AudioClip::FromInt16("pcm", pcm, 22050);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[2], -1);
    EXPECT_EQ(clip->ToInt16(), pcm);
    EXPECT_NEAR(clip->Length(), 4 / 22050.0f, 1e-9);

    LogCapture log;
    EXPECT_EQ(AudioClip::FromFloat("bad", {0}, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Audio clip 'bad' needs a positive sample rate, got 0"),
              1);
}

// A sound is its layers added at their offsets and scaled to its peak, the same every time.
TEST(SynthTest, ASoundIsItsLayersAtTheirOffsetsScaledToItsPeak) {
    const Synth::SoundDefinition sound{
        "two",
        {{.wave = Synth::Wave::Sine, .fromHz = 300, .toHz = 300, .seconds = 0.1f},
         {.wave = Synth::Wave::Noise, .seconds = 0.2f, .gain = 0.5f, .at = 0.3f, .seed = 3}},
        0.7f};
    AudioClipRef clip = Synth::Make(sound);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "two");
    EXPECT_EQ(clip->SampleRate(), Synth::kSampleRate);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);
    float peak = 0, gap = 0;
    const auto& s = clip->Samples();
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::fabs(s[i]));
        const float t = static_cast<float>(i) / Synth::kSampleRate;
        // The first layer ends at 0.1 s and the second starts at 0.3 s; the window keeps 0.01 s
        // clear of both.
        if (t > 0.11f && t < 0.29f) gap = std::max(gap, std::fabs(s[i]));
    }
    EXPECT_FLOAT_EQ(peak, 0.7f);
    EXPECT_EQ(gap, 0);
    EXPECT_EQ(Synth::Make(sound)->Samples(), s);
}

}  // namespace
