#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class BaseCharacter;
class Score;

/// The end screen after a won fight: stars and score from the player's hit points, credited
/// once when the screen first runs, and the restart of the next fight.
class EndGameScript : public Platform::Component {
public:
    /// At least three star images.
    std::vector<Platform::Handle<Platform::Image>> stars;
    Platform::Handle<Platform::Text> endScoreText;
    Platform::Handle<BaseCharacter> BCPlayer;
    Platform::Handle<Score> scoreScript;

    /// Lights 3, 2 or 1 stars, shows hp × 10 and credits it.
    void ShowScore();
    /// The restart button: GameManager::RestartGame.
    void RestartGame();

protected:
    void Start() override;
};
