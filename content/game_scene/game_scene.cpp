#include "content/game_scene/game_scene.h"

#include <string>

#include "content/game_scene/ads.h"
#include "content/game_scene/backgrounds.h"
#include "content/game_scene/camera_rig.h"
#include "content/game_scene/dance_model.h"
#include "content/game_scene/effects.h"
#include "content/game_scene/fighters.h"
#include "content/game_scene/look.h"
#include "content/game_scene/materials.h"
#include "content/game_scene/ragdolls.h"
#include "content/game_scene/scene_parts.h"
#include "content/game_scene/sounds.h"
#include "content/game_scene/trampolines.h"
#include "content/game_scene/tuning.h"
#include "content/game_scene/ui.h"
#include "game/fight/game_manager.h"
#include "game/fight/new_level.h"
#include "game/meta/shop_logic.h"

using namespace Platform;

namespace {

// The manager's references over the level (fighters, ragdolls, backgrounds, menu, hints) and the
// level transition it holds.
void BuildManager(Engine& e, SceneParts& parts) {
    SceneObject& transition = e.CreateObject("LevelTransition");
    auto& newLevel = transition.AddComponentWith<NewLevel>([&](NewLevel& n) {
        n.iiCharacter = parts.opponent.root;
        n.iiRagdoll = parts.opponent.ragdoll;
        n.iiPos = parts.opponent.startPoint;
        n.playerPos = parts.player.startPoint;
    });
    GameManager& m = *parts.manager;
    for (SceneObject* t : parts.trampolines)
        m.tramplines.push_back(t);
    m.newLevelScript = &newLevel;
    m.ragdoll = parts.opponent.ragdoll;
    m.ragdollP = parts.player.ragdoll;
    m.danceModel = parts.danceModel;
    m.characters = {parts.player.root, parts.opponent.root};
    m.menuPanel = parts.menuPanel;
    for (size_t i = 0; i < parts.backs.size(); ++i) {
        m.backs.push_back(parts.backs[i]);
        m.fogDistance.push_back(GameLook::kBackgrounds[i].fogEnd);
        m.fogColor.push_back(GameLook::kBackgrounds[i].fog);
        m.skyboxMaterials.push_back(parts.materials.skies[i]);
    }
    m.SL = parts.shop;
    m.conf = parts.confetti;
    m.onb = parts.newPoseHint;
}

}  // namespace

void BuildGameScene(Engine& e) {
    SceneParts parts;
    // The manager comes first, so that its launch start (a first launch sets the level to 1) runs
    // before the fighters and the skin display read the level; its fields are set below, before
    // any of its hooks run.
    parts.manager = &e.CreateObject("GameManager").AddComponent<GameManager>();
    BuildMaterials(parts.materials);
    BuildCamera(e, parts);
    BuildSounds(e, parts);
    BuildTrampolines(e, parts);
    BuildBackgrounds(e, parts);
    BuildFighters(e, parts);
    // After the fighters: their parts hold each side's fire and damage text.
    BuildEffects(e, parts);
    BuildRagdolls(e, parts);
    BuildDanceModel(e, parts);
    BuildUi(e, parts);
    BuildAds(e, parts);
    BuildManager(e, parts);
    WireFighters(parts);
    WireUi(parts);
    BuildFeel(e, parts);
    WireCamera(parts);
    // Last, so that the objects and hooks before it keep their order.
    BuildPool(e, parts);
}

void RegisterGameScene(Engine& engine) {
    engine.GetScenes().Register(std::string(kGameSceneName), [](Engine& e) { BuildGameScene(e); });
}
