/*
 * Chooses at most one music loop each frame from what is shown: an ad or a quiet screen silences
 * both, then the menu screens win over the fight's. Sources are touched only when the choice
 * differs from `playing_`, so a loop runs on undisturbed between changes.
 */
#include "content/game_scene/sound_director.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/services/ad_mediation.h"

using namespace Platform;

namespace {
bool AnyShown(const std::vector<Handle<SceneObject>>& screens) {
    return std::any_of(screens.begin(), screens.end(), [](const Handle<SceneObject>& s) {
        return s.Get() && s->ActiveInHierarchy();
    });
}
}  // namespace

void SoundDirector::LateUpdate() {
    const AdMediation* ads = GetEngine().FindSystem<AdMediation>();
    const bool ad = ads && ads->IsShowingAd();
    // Acts on the change only, so each whoosh starts once per ad rather than every frame.
    if (ad != adShown_) {
        adShown_ = ad;
        if (AudioSource* s = (ad ? adOpen : adClose).Get()) s->Play();
    }
    AudioSource* wanted = nullptr;
    if (!ad && !AnyShown(quietScreens)) {
        if (AnyShown(menuScreens))
            wanted = menuMusic.Get();
        else if (fightScreen.Get() && fightScreen->ActiveInHierarchy())
            wanted = fightMusic.Get();
    }
    if (wanted == playing_) return;
    // Handles die with their sources: only a live one is stopped.
    for (const auto& m : {menuMusic, fightMusic})
        if (m.Get() && m.Get() == playing_) m->Stop();
    playing_ = wanted;
    if (wanted) wanted->Play();
}

// Forgetting the loop makes the first `LateUpdate` after enabling start the wanted one again.
void SoundDirector::OnDisable() {
    for (const auto& m : {menuMusic, fightMusic})
        if (m.Get() && m.Get() == playing_) m->Stop();
    playing_ = nullptr;
}
