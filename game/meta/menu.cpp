/*
 * Switches panels and decides when the fight begins. Above level 1 GameStart releases the fighters
 * itself; otherwise it shows the hint and TapLogic calls go() after the drag.
 */
#include "game/meta/menu.h"

#include "game/fight/base_character.h"
#include "game/fight/set_active.h"
#include "game/meta/stored_ints.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"

using namespace Platform;

void Menu::GameStart() {
    SetActive(gameUIPanel, true);
    Handle<SceneObject> hint = onb.empty() ? Handle<SceneObject>() : onb[0];
    if (StoredLevel() > 1) {
        SetActive(hint, false);
        SettingsStore::Current().SetInt("pos0", 2);
        go();
    } else {
        SetActive(hint, true);
        SettingsStore::Current().SetInt("pos0", 2);
    }
    SetActive(menuPanel, false);
}

// Pause toggles, so a second call would freeze fighters that the first one released.
void Menu::go() {
    for (const Handle<BaseCharacter>& fighter : charactersBC)
        if (fighter) fighter->Pause();
}

void Menu::ToShop() {
    SetActive(menuPanel, false);
    SetActive(shopPanel, true);
}
