#pragma once

#include <array>
#include <vector>

#include "content/game_scene/body_model.h"
#include "platform/animation/camera_shaker.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/scene/engine.h"

class BaseCharacter;
class GameManager;
class Menu;
class Score;
class ShopLogic;
class SkinUp;

/// The shared assets of the game scene: the body materials of both fighters and the looks.
struct SceneMaterials {
    /// materials[0] normal, [1] skin, [2] hit mark; the 14 slots start normal.
    std::vector<Platform::MaterialRef> player, opponent;
    Platform::MaterialRef hit, ninjaMask, ninjaBand, glove, ragdoll;
    std::vector<Platform::MaterialRef> skies;
};

/// One fighter as the builders wire it.
struct FighterParts {
    Platform::SceneObject* root = nullptr;
    BaseCharacter* character = nullptr;
    BodyModel body;
    Platform::SceneObject* ragdoll = nullptr;
    BodyModel ragdollBody;
    Platform::SceneObject* shotText = nullptr;
    Platform::SceneObject* fire = nullptr;
    Platform::SceneObject* startPoint = nullptr;
};

/// What one builder makes and another wires. Filled in build order: materials, camera, sounds,
/// effects, trampolines, backgrounds, fighters, ragdolls, UI, then the cross references.
struct SceneParts {
    SceneMaterials materials;
    Platform::Camera* camera = nullptr;
    Platform::CameraShaker* shaker = nullptr;
    std::vector<Platform::AudioSource*> sounds;  // slots 0 hit, 1 win, 2 bounce
    /// The sounds beyond the three slots, played by the scene's feel components.
    struct Sfx {
        Platform::AudioSource *blowLight = nullptr, *blowMedium = nullptr, *blowHeavy = nullptr,
                              *knockOut = nullptr, *click = nullptr, *pose = nullptr,
                              *purchase = nullptr, *refused = nullptr, *coin = nullptr,
                              *star = nullptr, *reveal = nullptr, *lose = nullptr,
                              *adOpen = nullptr, *adClose = nullptr, *menuMusic = nullptr,
                              *fightMusic = nullptr;
    } sfx;

    // Effects
    Platform::SceneObject* blood = nullptr;     // template
    Platform::SceneObject* blood2 = nullptr;    // template
    Platform::SceneObject* firework = nullptr;  // template
    Platform::SceneObject* confetti = nullptr;

    std::vector<Platform::SceneObject*> trampolines;
    std::vector<Platform::SceneObject*> backs;

    FighterParts player, opponent;
    Platform::SceneObject* danceModel = nullptr;
    std::vector<Platform::SceneObject*> danceJoints;
    std::vector<Platform::SceneObject*> boxer, ninja;
    Platform::MeshRenderer* ninjaHead = nullptr;

    // UI
    Platform::SceneObject* menuPanel = nullptr;
    Platform::SceneObject* shopPanel = nullptr;
    Platform::SceneObject* gameUIPanel = nullptr;
    Platform::SceneObject* dragBoard = nullptr;  // level 1: drag both ways (the menu's first hint)
    Platform::SceneObject* newPoseHint = nullptr;  // level 2: choose a new pose
    Platform::SceneObject* winText = nullptr;
    Platform::SceneObject* winPanel = nullptr;
    Platform::SceneObject* doubleCoins = nullptr;
    Platform::SceneObject* losePanel = nullptr;
    Score* score = nullptr;
    ShopLogic* shop = nullptr;
    SkinUp* skin = nullptr;
    Menu* menu = nullptr;
    GameManager* manager = nullptr;
};
