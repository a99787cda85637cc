/*
 * Applies one mute flag to a list of audio sources and keeps it in the settings store. Start
 * brings the sources in line with the stored flag; afterwards the two broadcast requests reach
 * MuteSound and UnMuteSound, which both go through SetMute. Listeners are added on awakening and
 * removed on destruction, and the two lists of calls must stay matched.
 */
#include "game/meta/sound_mute_controller.h"

#include "framework/messenger/messenger.h"
#include "game/fight/pek_events.h"
#include "game/meta/settings_keys.h"
#include "platform/storage/settings_store.h"

using namespace Platform;
using Vorn::Messenger;

void SoundMuteController::AwakeInitialization() {
    Messenger<>::AddListener<&SoundMuteController::UnMuteSound>(PekEvents::SOUND_ON_REQUEST, this);
    Messenger<>::AddListener<&SoundMuteController::MuteSound>(PekEvents::SOUND_OFF_REQUEST, this);
}

void SoundMuteController::OnDestroy() {
    // Copies destroyed on creation never registered.
    if (Instance().GetEvenIfDestroyed() != this) return;
    Messenger<>::RemoveListener<&SoundMuteController::UnMuteSound>(PekEvents::SOUND_ON_REQUEST,
                                                                   this);
    Messenger<>::RemoveListener<&SoundMuteController::MuteSound>(PekEvents::SOUND_OFF_REQUEST,
                                                                 this);
}

void SoundMuteController::Start() {
    CheckMuteState();
}

// With no stored flag the sources keep the mute setting they already have; only the default is
// written, so later reads find the key.
void SoundMuteController::CheckMuteState() {
    SettingsStore& store = SettingsStore::Current();
    if (!store.HasKey(SettingsKeys::kMute)) {
        store.SetInt(SettingsKeys::kMute, 0);
        store.Flush();
        return;
    }
    for (const Handle<AudioSource>& source : _sources)
        if (source) source->mute = store.GetInt(SettingsKeys::kMute) != 0;
}

// The sources change first and the flag is then stored and flushed, so the choice is already saved
// when the request returns.
void SoundMuteController::SetMute(bool muted) {
    for (const Handle<AudioSource>& source : _sources)
        if (source) source->mute = muted;
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(SettingsKeys::kMute, muted ? 1 : 0);
    store.Flush();
}

void SoundMuteController::MuteSound() {
    SetMute(true);
}

void SoundMuteController::UnMuteSound() {
    SetMute(false);
}
