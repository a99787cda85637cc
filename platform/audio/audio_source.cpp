/*
 * Forwards a source's play, stop and query calls to the AudioSystem, which holds the playing
 * voices, and ties playback to the component being enabled.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Platform {

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("Audio source on '" + Name() + "' has no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Audio source on '" + Name() + "' cannot play while inactive");
        return;
    }
    GetEngine().System<AudioSystem>().Play(*this);
}

void AudioSource::Stop() {
    // Without an audio system nothing can be playing, so there is nothing to stop.
    if (auto* audio = GetEngine().FindSystem<AudioSystem>()) audio->Stop(*this);
}

bool AudioSource::IsPlaying() const {
    auto* audio = GetEngine().FindSystem<AudioSystem>();
    return audio && audio->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    // Checking the clip here keeps an empty source from warning whenever it is enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Platform
