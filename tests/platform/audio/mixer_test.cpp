/*
 * Checks the sound path below the engine: clips made from float or 16-bit samples, the mixer that
 * sums them into a buffer, and the built-in synthesised sounds. A mixer is fed clips, gives back
 * an id for each voice, and moves its voices on by one buffer with each mix. Low sample rates and
 * short buffers keep the expected samples easy to work out by hand.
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
    // Scaled by its gain this adds 0.25 * 0.8 = 0.2 to the other voice's 0.5, hence 0.7 while both
    // last.
    mixer.Play(Constant(0.25f, 5, 100), 0.8f);
    std::vector<float> out(8);
    mixer.Mix(out);
    EXPECT_FLOAT_EQ(out[0], 0.7f);
    EXPECT_FLOAT_EQ(out[4], 0.7f);
    EXPECT_FLOAT_EQ(out[5], 0.5f);  // the short one has ended
    EXPECT_EQ(mixer.VoiceCount(), 1);
    mixer.SetGain(a, 4);
    mixer.Mix(out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // clipped
    // The first mix used eight of the ten samples, so two remain and the third is silence.
    EXPECT_EQ(out[2], 0);
    EXPECT_FALSE(mixer.IsPlaying(a));
    // Id 0 stands for no voice.
    EXPECT_EQ(mixer.Play(nullptr, 1), 0u);
}

TEST(AudioMixerTest, ClipsAreResampledToTheOutputRate) {
    AudioMixer mixer(200);
    auto ramp = AudioClip::FromFloat("ramp", {0, 1, 0, -1}, 100);
    mixer.Play(ramp, 1);
    // Filled with 9 to show that mixing overwrites the buffer rather than adding to it.
    std::vector<float> out(10, 9);
    mixer.Mix(out);
    // At twice the clip's rate each output step is half a sample, so values between neighbours are
    // averaged. After the last sample, -1, the voice fades towards silence through -0.5.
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

TEST(AudioClipTest, Int16SamplesConvertBothWays) {
    std::vector<int16_t> pcm{0, 16384, -32768, 32767};
    auto clip = AudioClip::FromInt16("pcm", pcm, 22050);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[2], -1);
    // 32767 / 32768 is just under 1 and must come back as 32767, with no drift from rounding.
    EXPECT_EQ(clip->ToInt16(), pcm);
    EXPECT_NEAR(clip->Length(), 4 / 22050.0f, 1e-9);

    LogCapture log;
    EXPECT_EQ(AudioClip::FromFloat("bad", {0}, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Audio clip 'bad' needs a positive sample rate, got 0"),
              1);
}

TEST(SynthTest, TheGamesThreeSoundsAreShortAudibleAndRepeatable) {
    struct Case {
        AudioClipRef (*make)();
        const char* name;
    };
    for (Case c :
         {Case{&Synth::Hit, "hit"}, Case{&Synth::Win, "win"}, Case{&Synth::Bounce, "bounce"}}) {
        AudioClipRef clip = c.make();
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->SampleRate(), Synth::kSampleRate);
        EXPECT_GT(clip->Length(), 0.1f) << c.name;
        EXPECT_LT(clip->Length(), 1.0f) << c.name;
        float peak = 0;
        for (float s : clip->Samples())
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.5f) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
        EXPECT_EQ(c.make()->Samples(), clip->Samples()) << c.name;
    }
}

}  // namespace
