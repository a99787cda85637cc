#include "platform/desktop/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using Platform::SdlAudioOutput;

// SDL's dummy driver opens a device that plays to nowhere, so this runs on any machine.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioOutputTest, QueuesTheMixAndNeverFallsFarBehind) {
    auto output = SdlAudioOutput::Open(8000);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->SampleRate(), 8000);

    std::vector<float> tenMs(80, 0.5f);
    output->Write(tenMs);
    EXPECT_LE(output->QueuedBytes(), 80 * sizeof(float));
    EXPECT_EQ(output->DroppedSamples(), 0);

    // Ten seconds at once: only a quarter of a second may wait in the queue.
    std::vector<float> tenSeconds(80000, 0.25f);
    output->Write(tenSeconds);
    const auto limit = static_cast<uint32_t>(SdlAudioOutput::kMaxQueuedSeconds * 8000 * 4);
    EXPECT_LE(output->QueuedBytes(), limit);
    EXPECT_GE(output->DroppedSamples(), 80000 - static_cast<int64_t>(limit / 4));
}

}  // namespace
