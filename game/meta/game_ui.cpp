/*
 * Swaps the in-fight panel for the menu, then calls Pause on the fighters that still exist.
 */
#include "game/meta/game_ui.h"

#include "game/fight/base_character.h"
#include "platform/scene/scene_object.h"

using namespace Platform;

void GameUI::GamePause() {
    if (menuPanel) menuPanel->SetActive(true);
    if (gameUIPanel) gameUIPanel->SetActive(false);
    for (const Handle<BaseCharacter>& fighter : charactersBC)
        if (fighter) fighter->Pause();
}
