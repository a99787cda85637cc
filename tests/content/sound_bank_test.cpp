// The game's sounds as the synthesiser makes them.
#include "content/game_scene/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Platform;

namespace {

TEST(SoundBankTest, EverySoundIsAudibleBelowFullScaleAndRepeatable) {
    std::set<std::string> names;
    for (const Synth::SoundDefinition& sound : SoundBank::All()) {
        SCOPED_TRACE(sound.name);
        AudioClipRef clip = Synth::Make(sound);
        ASSERT_TRUE(clip);
        // `second` is false when the name is already in the set, so two sounds that share a name
        // fail here.
        EXPECT_TRUE(names.insert(clip->Name()).second);
        EXPECT_GT(clip->Length(), 0.04f);
        float peak = 0;
        for (float s : clip->Samples())
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 1.0f);
        // A second synthesis from the same definition must match sample for sample, so noise that
        // differs between runs would fail.
        EXPECT_EQ(Synth::Make(sound)->Samples(), clip->Samples());
    }
}

}  // namespace
