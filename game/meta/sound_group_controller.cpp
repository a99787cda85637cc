/*
 * Reads the stored mute flag once at start to choose which of two buttons is visible, and turns
 * presses into broadcasts; it neither writes the flag nor touches audio itself.
 */
#include "game/meta/sound_group_controller.h"

#include "framework/messenger/messenger.h"
#include "game/fight/pek_events.h"
#include "game/meta/settings_keys.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"

using namespace Platform;
using Vorn::Messenger;
using Vorn::MessengerMode;

void SoundGroupController::Start() {
    SettingsStore& store = SettingsStore::Current();
    // A missing key counts as sound on, so the button that turns sound off is the one shown.
    const bool muted = store.HasKey(SettingsKeys::kMute) && store.GetInt(SettingsKeys::kMute) != 0;
    if (soundOffOnClickButton) soundOffOnClickButton->SetActive(!muted);
    if (soundOnClickButton) soundOnClickButton->SetActive(muted);
}

void SoundGroupController::SendSoundOnRequest() {
    Messenger<>::Broadcast(PekEvents::SOUND_ON_REQUEST, MessengerMode::DONT_REQUIRE_LISTENER);
}

void SoundGroupController::SendSoundOffRequest() {
    Messenger<>::Broadcast(PekEvents::SOUND_OFF_REQUEST, MessengerMode::DONT_REQUIRE_LISTENER);
}
