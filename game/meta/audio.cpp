/*
 * Keeps the icon and the stored flag in step: Start loads the flag, SetAudio flips and saves it,
 * and both redraw through ShowSprite.
 */
#include "game/meta/audio.h"

#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/image.h"

using namespace Platform;

void Audio::Start() {
    button = Handle<SceneObject>(GetObject());
    // Only a stored 1 counts as on.
    audioIsActive = SettingsStore::Current().GetInt("Sound") == 1;
    ShowSprite();
}

void Audio::SetAudio() {
    audioIsActive = !audioIsActive;
    SettingsStore::Current().SetInt("Sound", audioIsActive ? 1 : 0);
    ShowSprite();
}

void Audio::ShowSprite() {
    if (!button) return;
    if (Image* image = button->GetComponent<Image>()) image->sprite = audioIsActive ? soundOn : soundOff;
}
