/*
 * Switches the boxer and ninja objects on or off each time it is enabled, from the stored progress
 * plus one win's step.
 */
#include "content/game_scene/dance_dress.h"

#include <algorithm>

#include "platform/storage/settings_store.h"

using namespace Platform;

void DanceDress::OnEnable() {
    const SettingsStore* store = SettingsStore::CurrentOrNull();
    // Stored 90 gives 100, the boxer's look; stored 190 gives 200, the ninja's alone.
    const int earned = std::min(ninjaFrom, (store ? store->GetInt("upskin") : 0) + step);
    const bool asNinja = earned >= ninjaFrom, asBoxer = earned >= boxerFrom && !asNinja;
    for (const auto& b : boxer)
        if (SceneObject* o = b.Get(); o && o->ActiveSelf() != asBoxer) o->SetActive(asBoxer);
    if (SceneObject* n = ninja.Get(); n && n->ActiveSelf() != asNinja) n->SetActive(asNinja);
}
