/*
 * Forwards a click to the current game manager, or does nothing without one.
 */
#include "content/game_scene/restart_request.h"

#include "game/fight/game_manager.h"

void RestartRequest::Restart() {
    if (GameManager* manager = GameManager::Instance().Get()) manager->RestartGame();
}
