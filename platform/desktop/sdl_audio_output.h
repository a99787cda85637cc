#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_output.h"

namespace Platform {

/// The desktop build's sound: the mix queued on SDL2's default audio device, mono 32-bit float.
/// The queue is kept short (MaxQueuedSeconds) so that sound never lags the picture: a mix that
/// arrives while the device is that far behind is dropped.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr double kMaxQueuedSeconds = 0.25;

    /// Opens the default device; null (with SDL's reason in the log) when there is none.
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate = 44100);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int SampleRate() const override { return sampleRate_; }
    void Write(std::span<const float> samples) override;

    /// Bytes waiting in the device's queue.
    uint32_t QueuedBytes() const;
    /// Samples dropped because the device was behind.
    int64_t DroppedSamples() const { return dropped_; }

private:
    SdlAudioOutput(uint32_t device, int sampleRate) : device_(device), sampleRate_(sampleRate) {}

    uint32_t device_;
    int sampleRate_;
    int64_t dropped_ = 0;
};

}  // namespace Platform
