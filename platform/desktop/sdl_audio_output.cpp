/*
 * Feeds mono float samples to an SDL device through its queue. Open starts the audio subsystem,
 * then the device, and the destructor undoes both in reverse. Write measures the queue before
 * adding to it, which bounds how long a sample waits to be heard.
 */
#include "platform/desktop/sdl_audio_output.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"

namespace Platform {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("No sound: SDL audio could not start: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to the hardware's format itself, so the wanted rate
    // and format hold and `have` needs no check.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Error(std::string("No sound: no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; queued samples would stay silent without this.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, sampleRate));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint32_t SdlAudioOutput::QueuedBytes() const {
    return SDL_GetQueuedAudioSize(device_);
}

void SdlAudioOutput::Write(std::span<const float> samples) {
    if (samples.empty()) return;
    // In bytes: 0.25 s at 44100 Hz is 44100. With 43000 queued and 2000 arriving, 1100 fit and the
    // last 225 samples are dropped.
    const auto limit = static_cast<uint32_t>(kMaxQueuedSeconds * sampleRate_ * sizeof(float));
    const uint32_t queued = QueuedBytes();
    const auto bytes = static_cast<uint32_t>(samples.size_bytes());
    if (queued + bytes > limit) {
        // Behind: keep only what still fits, so the sound stays with the picture.
        uint32_t room = queued < limit ? (limit - queued) / sizeof(float) * sizeof(float) : 0;
        dropped_ += static_cast<int64_t>((bytes - room) / sizeof(float));
        if (room == 0) return;
        SDL_QueueAudio(device_, samples.data(), room);
        return;
    }
    if (SDL_QueueAudio(device_, samples.data(), bytes) != 0)
        Log::Warning(std::string("Sound dropped: ") + SDL_GetError());
}

}  // namespace Platform
