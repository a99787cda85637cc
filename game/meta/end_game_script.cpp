/*
 * Turns the player's remaining hit points into stars, a score and cash.
 */
#include "game/meta/end_game_script.h"

#include <string>

#include "game/fight/base_character.h"
#include "game/fight/game_manager.h"
#include "game/meta/score.h"

using namespace Platform;

void EndGameScript::Start() {
    ShowScore();
}

void EndGameScript::ShowScore() {
    const int hp = BCPlayer ? BCPlayer->hp : 0;
    const int score = hp * 10;
    // 10 hit points light 3 stars, 6 to 9 light 2, and the rest, such as 5 or 0, light 1.
    int lit = 1;
    if (hp == 10)
        lit = 3;
    else if (hp >= 6 && hp <= 9)
        lit = 2;
    for (int i = 0; i < lit && i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->color = Color{1, 1, 1, 1};
    if (endScoreText) endScoreText->text = std::to_string(score);
    // CheckCash adds, so each call of ShowScore credits again.
    if (scoreScript) scoreScript->CheckCash(score);
}

void EndGameScript::RestartGame() {
    if (GameManager* manager = GameManager::Instance().Get()) manager->RestartGame();
}
