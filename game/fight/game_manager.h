#pragma once

#include <cstdint>
#include <vector>

#include "framework/singletons/singletone_base.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/render/material.h"

class NewLevel;
class ShopLogic;

/// The game scene's manager: starts the analytics client, counts launches, remembers where the
/// fighters stand at the start, dresses each level (background, sky, fog), restarts a level and
/// drives the onboarding hints of the first three levels. Reached through Instance().
///
/// Analytics: on creation it sets up the application's default analytics client (logging,
/// automatic session tracking, initialisation with the project key of the services settings);
/// every component logs through that instance (LogGameEvent).
class GameManager : public Vorn::SingletoneBase<GameManager> {
public:
    GameManager();

    /// State: the current fight was won (set by the win sequence, cleared by RestartGame).
    bool win = false;
    std::vector<Platform::Handle<Platform::SceneObject>> tramplines;
    Platform::Handle<NewLevel> newLevelScript;
    /// The opponent's and the player's ragdolls and the player's dance model.
    Platform::Handle<Platform::SceneObject> ragdoll;
    Platform::Handle<Platform::SceneObject> ragdollP;
    Platform::Handle<Platform::SceneObject> danceModel;
    /// The two fighters; each carries a BaseCharacter, a box collider and a rigid body.
    std::vector<Platform::Handle<Platform::SceneObject>> characters;
    /// State: world placement of characters[i] when the manager first ran.
    std::vector<Platform::Vec3> startCharactersPositions;
    std::vector<Platform::Quat> startCharactersRotations;
    Platform::Handle<Platform::SceneObject> menuPanel;
    /// Interchangeable background sets; exactly one is active during a level.
    std::vector<Platform::Handle<Platform::SceneObject>> backs;
    /// Fog end distance, fog colour and sky material of background i.
    std::vector<float> fogDistance;
    std::vector<Platform::Color> fogColor;
    std::vector<Platform::MaterialRef> skyboxMaterials;
    Platform::Handle<ShopLogic> SL;
    /// The confetti effect, hidden at every restart.
    Platform::Handle<Platform::SceneObject> conf;
    /// The level-2 hint that asks for a new pose.
    Platform::Handle<Platform::SceneObject> onb;
    /// State: per-fight accounts since the last restart.
    int32_t score = 0;
    int32_t loseHP = 0;

    /// Resets the level for the next fight (the end screen's restart control).
    void RestartGame();
    /// Picks and applies a random background.
    void changeBack();

    int GetScore() const { return score; }
    int GetLoseHP() const { return loseHP; }
    bool GetWin() const { return win; }
    void SetWin(bool a) { win = a; }
    /// Logs the number, then adds it to score.
    void SetScore(int damage);
    /// Logs the number, then adds it to loseHP.
    void TakeDamage(int damage);

protected:
    void AwakeInitialization() override;
    void Start() override;

private:
    void CheckTutorialCondition();
    void DiactivateOnbOnNewPosSelected();
    void InvokeTutorialOneStarted();
};
