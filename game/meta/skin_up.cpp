/*
 * Turns stored progress into two bars, a percentage and one of three looks. up writes level and
 * progress to the settings store, checkSkin reads them back and sets captions, bars and skin
 * parts, and Update slides the bars towards the stored progress. The three work from the store
 * rather than calling each other, so up by itself changes neither the look nor which bar is
 * visible; that takes a later checkSkin.
 */
#include "game/meta/skin_up.h"

#include <string>

#include "framework/messenger/messenger.h"
#include "game/fight/pek_events.h"
#include "game/fight/set_active.h"
#include "game/meta/settings_keys.h"
#include "game/meta/stored_ints.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"

using namespace Platform;
using Vorn::Messenger;
using Vorn::MessengerMode;

namespace {

void SetAll(const std::vector<Handle<SceneObject>>& objects, bool active) {
    for (const Handle<SceneObject>& o : objects)
        SetActive(o, active);
}

template <class T>
void SetObjectActive(const Handle<T>& widget, bool active) {
    if (T* w = widget.Get()) w->GetObject().SetActive(active);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void SkinUp::checkSkin() {
    const int upskin = SettingsStore::Current().GetInt(SettingsKeys::kSkinProgress);
    const std::string caption = "Level " + std::to_string(StoredLevel()) + "\ncomplete";
    auto secondBar = [&] {
        SetObjectActive(skinup, false);
        SetObjectActive(skinup2, true);
        if (skinup2) skinup2->SetMaxValue(100);
        if (text) text->text = std::to_string(upskin - 100) + "%";
        if (completeT) completeT->text = caption;
    };
    if (upskin < 100) {
        SetObjectActive(skinup, true);
        SetObjectActive(skinup2, false);
        if (text) text->text = std::to_string(upskin) + "%";
        if (skinup) skinup->SetMaxValue(100);
        if (completeT) completeT->text = caption;
        SetAll(boxer, false);
        SetAll(ninja, false);
    }
    // At 200 this block runs as well and the next one then overrides its look, so the order of the
    // two matters. With 150 stored, the second bar's text reads 50%.
    if (upskin >= 100) {
        secondBar();
        SetAll(boxer, true);
        SetAll(ninja, false);
    }
    if (upskin == 200) {
        secondBar();
        SetAll(boxer, false);
        for (const Handle<SceneObject>& part : ninja) {
            SetActive(part, true);
            isNinjaSkin = true;
            Messenger<>::Broadcast(PekEvents::NINJA_SKIN_SET_UP,
                                   MessengerMode::DONT_REQUIRE_LISTENER);
        }
        if (mat) mat->color = Color::Black();
    }
}

// The level rises on every call, even with progress already full, because the return at 200 comes
// after the level is stored.
void SkinUp::up() {
    SettingsStore& store = SettingsStore::Current();
    const int level = SaturatingAdd(StoredLevel(), 1);
    store.SetInt(SettingsKeys::kLevel, level);
    if (completeT) completeT->text = "Level" + std::to_string(level) + "\ncomplete";
    int upskin = store.GetInt(SettingsKeys::kSkinProgress);
    if (upskin >= 200) return;
    upskin += 10;
    store.SetInt(SettingsKeys::kSkinProgress, upskin);
    if (upskin == 100 || upskin == 200) SetActive(conf, true);
    // 100 stays 100% here, so the first bar reads as full, while 110 becomes 10%. checkSkin words
    // the same 100 as 0% of the second bar.
    const int shown = upskin > 100 ? upskin - 100 : upskin;
    if (text) text->text = std::to_string(shown) + "%";
}

void SkinUp::Update() {
    const float upskin =
        static_cast<float>(SettingsStore::Current().GetInt(SettingsKeys::kSkinProgress));
    // Each frame covers a hundredth of the gap that is left, so the bar slows as it nears its
    // target: from 0 towards 50 the first step is 0.5.
    if (skinup) skinup->SetValue(Lerp(skinup->Value(), upskin, 0.01f));
    if (skinup2) skinup2->SetValue(Lerp(skinup2->Value(), upskin - 100, 0.01f));
}
