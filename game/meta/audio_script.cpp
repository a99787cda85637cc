/*
 * Lets callers play a slot without holding a player: Play forwards to the registered instance.
 */
#include "game/meta/audio_script.h"

#include <string>

#include "platform/core/log.h"

void AudioScript::Start() {
    instance = Platform::Handle<AudioScript>(this);
}

void AudioScript::OnDestroy() {
    // Clears the handle only if it still names this player, so a later player's registration
    // survives.
    if (instance.GetEvenIfDestroyed() == this) instance.Reset();
}

void AudioScript::PlayAudio(int i) {
    if (i < 0 || i >= static_cast<int>(audioClips.size()) || !audioClips[i]) {
        Platform::Log::Error("No sound in slot " + std::to_string(i));
        return;
    }
    audioClips[i]->Play();
}

void AudioScript::Play(int i) {
    if (AudioScript* player = instance.Get()) player->PlayAudio(i);
}
