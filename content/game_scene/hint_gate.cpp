/*
 * Shows the hint until the player takes off; a cover hides it only while it is up.
 */
#include "content/game_scene/hint_gate.h"

using namespace Platform;

void HintGate::OnEnable() {
    flown_ = false;
    // A player already flying here does not count as taking off.
    wasFlying_ = player.Get() && player->flying;
    Apply();
}

void HintGate::Apply() {
    const bool flying = player.Get() && player->flying;
    if (flying && !wasFlying_) flown_ = true;
    wasFlying_ = flying;
    bool covered = false;
    for (const auto& c : covers)
        covered = covered || (c.Get() && c->ActiveInHierarchy());
    const bool show = !flown_ && !covered;
    if (SceneObject* t = text.Get(); t && t->ActiveSelf() != show) t->SetActive(show);
}
