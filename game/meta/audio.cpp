/*
 * Keeps an icon in step with a stored flag: Start loads it, SetAudio flips and saves it, and both
 * finish by redrawing.
 */
#include "game/meta/audio.h"

#include "game/meta/settings_keys.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/image.h"

using namespace Platform;

void Audio::Start() {
    button = Handle<SceneObject>(GetObject());
    // Only 1 counts as on, so a missing key starts as off.
    audioIsActive = SettingsStore::Current().GetInt(SettingsKeys::kSound) == 1;
    ShowSprite();
}

void Audio::SetAudio() {
    audioIsActive = !audioIsActive;
    SettingsStore::Current().SetInt(SettingsKeys::kSound, audioIsActive ? 1 : 0);
    ShowSprite();
}

void Audio::ShowSprite() {
    if (!button) return;
    if (Image* image = button->GetComponent<Image>())
        image->sprite = audioIsActive ? soundOn : soundOff;
}
