/*
 * Checks audio sources from Play() to the end of the chain: a source starts a voice in the audio
 * system's mixer, and a null output records the plays and measures the mixed samples. Frames are
 * fixed at 0.02 s, so sample counts and clip ends can be predicted. The fixture installs its own
 * output at 8000 Hz, which receives the mix; the last test keeps the engine's default one, which
 * does not listen and is written no samples.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_output.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    // The output is handed over to the audio system and used here by reference. It has to be
    // declared after the engine, because members are initialised in the order of their
    // declaration.
    NullAudioOutput& output = static_cast<NullAudioOutput&>(
        engine.System<AudioSystem>().SetOutput(std::make_unique<NullAudioOutput>(8000)));

    // Short sounds in the manner of a game's: a thump and a glide.
    static AudioClipRef Thump() {
        return Synth::Make({"hit",
                            {{.fromHz = 140, .toHz = 50, .seconds = 0.18f, .decay = 0.16f},
                             {.wave = Synth::Wave::Noise, .seconds = 0.12f, .decay = 0.08f}},
                            0.9f});
    }
    static AudioClipRef Glide() {
        return Synth::Make({"bounce", {{.fromHz = 160, .toHz = 520, .seconds = 0.22f}}, 0.8f});
    }

    AudioSource& MakeSource(const char* name, AudioClipRef clip) {
        return engine.CreateObject(name).AddComponentWith<AudioSource>(
            [&](AudioSource& s) { s.clip = std::move(clip); });
    }
};

TEST_F(AudioSourceTest, TheNullOutputRecordsEveryPlayAndTheMix) {
    AudioSource& hit = MakeSource("Hit", Thump());
    AudioSource& bounce = MakeSource("Bounce", Glide());
    // Time passes before the first play, so that the recorded time of 0.1 s cannot be mistaken for
    // a zero default.
    engine.RunFor(0.1);
    hit.Play();
    bounce.Play();
    EXPECT_TRUE(hit.IsPlaying());
    engine.RunFor(0.1);
    ASSERT_EQ(output.Plays().size(), 2u);
    EXPECT_EQ(output.Plays()[0].clip, "hit");
    EXPECT_EQ(output.Plays()[0].source, "Hit");
    EXPECT_NEAR(output.Plays()[0].time, 0.1, 1e-6);
    EXPECT_EQ(output.Plays()[1].clip, "bounce");
    EXPECT_GT(output.Peak(), 0.1f);
    EXPECT_LE(output.Peak(), 1.0f);

    // The mix keeps pace with unscaled time, whatever the time scale.
    engine.GetTime().SetTimeScale(0.5f);
    // The three runs add up to 0.1 + 0.1 + 0.8 = 1 s, which is 8000 samples. Had the mix followed
    // scaled time, the last run would have counted for 0.4 s and the total would be 4800.
    engine.RunFor(0.8);
    EXPECT_EQ(output.SamplesWritten(), 8000);
    EXPECT_FALSE(hit.IsPlaying());
}

TEST_F(AudioSourceTest, AMutedSourcePlaysSilentlyAndIsHeardOnceUnmuted) {
    auto tone = AudioClip::FromFloat("tone", std::vector<float>(8000, 0.5f), 8000);
    AudioSource& source = MakeSource("Music", tone);
    source.mute = true;
    source.Play();
    // The tone lasts 8000 / 8000 = 1 s. It is still running after 0.5 s of silence, and the 0.2 s
    // after unmuting fall inside it too.
    engine.RunFor(0.5);
    ASSERT_EQ(output.Plays().size(), 1u);
    EXPECT_TRUE(output.Plays()[0].mute);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(output.AudibleSamples(), 0);

    source.mute = false;
    // The voice is already playing, so the peak of 0.5 * 0.5 = 0.25 below shows that changes to
    // the source reach it without another Play().
    source.volume = 0.5f;
    engine.RunFor(0.2);
    EXPECT_GT(output.AudibleSamples(), 0);
    EXPECT_NEAR(output.Peak(), 0.25f, 1e-6);

    engine.System<AudioSystem>().SetMasterVolume(0);
    int64_t heard = output.AudibleSamples();
    engine.RunFor(0.1);
    EXPECT_EQ(output.AudibleSamples(), heard);
}

TEST_F(AudioSourceTest, SourcesStopWhenSwitchedOffOrDestroyedAndRefuseWithoutAClip) {
    auto tone = AudioClip::FromFloat("tone", std::vector<float>(80000, 0.5f), 8000);
    AudioSource& a = MakeSource("A", tone);
    AudioSource& b = MakeSource("B", tone);
    a.Play();
    b.Play();
    a.GetObject().SetActive(false);
    EXPECT_FALSE(a.IsPlaying());
    // Unlike switching off, which is checked at once, destruction is given a frame before the
    // voices are counted.
    engine.Destroy(b.GetObject());
    engine.RunFrame();
    EXPECT_EQ(engine.System<AudioSystem>().Mixer().VoiceCount(), 0);

    // The capture starts here, so it counts just the warnings of the two refused plays below; 'A'
    // is still switched off.
    LogCapture log;
    a.Play();
    AudioSource& empty = MakeSource("Empty", nullptr);
    empty.Play();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Audio source on 'A' cannot play while inactive"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Audio source on 'Empty' has no clip to play"), 1);
    // These are the first plays of A and B; a refused play is not reported to the output.
    EXPECT_EQ(output.Plays().size(), 2u);
}

TEST_F(AudioSourceTest, TheNullOutputCountsEveryPlayAndKeepsOnlyTheLatest) {
    AudioSource& hit = MakeSource("Hit", Thump());
    const int kept = static_cast<int>(NullAudioOutput::kKeptPlays);
    // Fewer than it keeps, and over three times as many, ending partway round its ring.
    for (const int plays : {1, kept / 2 + 1, kept * 3 + 5}) {
        SCOPED_TRACE(plays);
        // The same output serves each round, so its count and its kept plays must start again from
        // nothing.
        output.Clear();
        EXPECT_TRUE(output.Plays().empty());
        for (int i = 0; i < plays; ++i) {
            // The volume numbers the play: i / plays rises with each one, so the order can be read
            // back from the reports.
            hit.volume = static_cast<float>(i) / plays;
            hit.Play();
        }
        EXPECT_EQ(output.PlayCount(), plays);
        const int shown = std::min(plays, kept);
        ASSERT_EQ(output.Plays().size(), static_cast<size_t>(shown));
        EXPECT_FLOAT_EQ(output.Plays().back().volume, static_cast<float>(plays - 1) / plays);
        // Every kept one in order, the oldest first.
        int i = plays - shown;
        for (const PlayReport& p : output.Plays())
            EXPECT_FLOAT_EQ(p.volume, static_cast<float>(i++) / plays);
        EXPECT_EQ(i, plays);
    }
}

TEST(AudioSystemTest, TheHeadlessOutputHearsNothingYetClipsEndOnTime) {
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    AudioSystem& audio = engine.System<AudioSystem>();
    // The cast relies on a headless engine starting with a null output.
    auto& output = static_cast<NullAudioOutput&>(audio.Output());
    EXPECT_FALSE(output.Listening());
    auto tone = AudioClip::FromFloat("tone", std::vector<float>(441, 0.5f), 4410);  // 0.1 s
    AudioSource& source = engine.CreateObject("Tone").AddComponentWith<AudioSource>(
        [&](AudioSource& s) { s.clip = tone; });
    source.Play();
    // Four frames reach 0.08 s, short of the clip's 0.1 s; the two after that reach 0.12 s and
    // pass its end.
    engine.RunFor(0.08);
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFor(0.04);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.Mixer().VoiceCount(), 0);
    EXPECT_EQ(output.SamplesWritten(), 0);
    EXPECT_EQ(output.PlayCount(), 1);
}

}  // namespace
