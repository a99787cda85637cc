/*
 * Starts the session and resets the scene between fights. Start logs the launch, makes sure a
 * level is stored and records where each character stands; RestartGame puts them back on those
 * places, so it relies on Start having run. Both call CheckTutorialCondition, which picks the
 * tutorial step from the stored level. The score, the lost hit points and the win flag are kept
 * here and cleared by the restart.
 */
#include "game/fight/game_manager.h"

#include <string>

#include "framework/messenger/messenger.h"
#include "game/fight/base_character.h"
#include "game/fight/game_analytics.h"
#include "game/fight/pek_events.h"
#include "game/fight/set_active.h"
#include "game/meta/settings_keys.h"
#include "game/meta/shop_logic.h"
#include "game/meta/stored_ints.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/analytics_client.h"
#include "platform/storage/settings_store.h"

using namespace Platform;
using Vorn::Messenger;
using Vorn::MessengerMode;

GameManager::GameManager() {
    // This text must match the one CheckTutorialCondition passes to Invoke.
    BindOperation("InvokeTutorialOneStarted", &GameManager::InvokeTutorialOneStarted);
}

void GameManager::AwakeInitialization() {
    AnalyticsClient* analytics = AnalyticsClient::DefaultInstanceOrNull();
    if (!analytics) {
        Log::Warning("GameManager: no analytics client; events are not recorded");
        return;
    }
    analytics->SetLogging(true);
    analytics->SetAutomaticSessionTracking(true);
    // The project key comes from the services settings the client was made with.
    analytics->Initialize();
}

void GameManager::Start() {
    SettingsStore& store = SettingsStore::Current();
    const int level = StoredLevel();
    if (level > 1) {
        LogGameEvent("level_start", {{"level_id", level}});
    } else {
        LogGameEvent("level_start", {{"level_id", 1}});
        // Stored before CheckTutorialCondition reads the level again further down.
        store.SetInt(SettingsKeys::kLevel, 1);
    }
    // The value 2 marks a finished first launch. Any other value takes the first-run branch, which
    // starts the session count at 1 and sets the mark last.
    if (store.GetInt(SettingsKeys::kFirstStart) == 2) {
        const int count = AddToStored(SettingsKeys::kSessionCount, 1);
        store.Flush();
        LogGameEvent("session_start", {{"Session_count", count}, {"User_id", AnalyticsDeviceId()}});
    } else {
        LogGameEvent("session_first");
        store.SetInt(SettingsKeys::kSessionCount, 1);
        store.Flush();
        LogGameEvent("session_start", {{"session_count", 1}, {"user_id", AnalyticsDeviceId()}});
        store.SetInt(SettingsKeys::kFirstStart, 2);
    }
    if (SL) SL->checkBuyes();
    // These lists run parallel to characters; an empty entry keeps its place in them, so the
    // indexes still match at a restart.
    startCharactersPositions.resize(characters.size());
    startCharactersRotations.resize(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        if (!characters[i]) continue;
        startCharactersPositions[i] = characters[i]->GetTransform().Position();
        startCharactersRotations[i] = characters[i]->GetTransform().Rotation();
    }
    CheckTutorialCondition();
    // "firststart", "lvl" and "pos1" would otherwise wait for a flush that a killed app never
    // makes, and the next launch would count as a first one again.
    store.Flush();
}

void GameManager::RestartGame() {
    // On the player's fighter CheckNinjaMaterials answers this and takes the hit marks off the
    // ninja head.
    Messenger<>::Broadcast(PekEvents::RESTART_GAME, MessengerMode::DONT_REQUIRE_LISTENER);
    const int level = StoredLevel();
    LogGameEvent("level_start", {{"level_id", level > 1 ? level : 1}});
    CheckTutorialCondition();
    Messenger<>::Broadcast(PekEvents::NEW_LEVEL_START, MessengerMode::DONT_REQUIRE_LISTENER);
    changeBack();
    // The second bound leaves out characters added after Start, which have no recorded place.
    for (size_t i = 0; i < characters.size() && i < startCharactersPositions.size(); ++i) {
        if (!characters[i]) continue;
        characters[i]->GetTransform().SetPosition(startCharactersPositions[i]);
        characters[i]->GetTransform().SetRotation(startCharactersRotations[i]);
    }
    SetActive(ragdoll, false);
    SetActive(ragdollP, false);
    SetActive(danceModel, false);
    for (const Handle<SceneObject>& character : characters) {
        SceneObject* fighter = character.Get();
        if (!fighter) continue;
        BaseCharacter* bc = fighter->GetComponent<BaseCharacter>();
        if (!bc) continue;
        for (const Handle<SceneObject>& part : bc->fightModel)
            SetActive(part, true);
        fighter->SetStatic(false);
        fighter->SetActive(true);
        bc->flying = false;
        // Set directly because Pause is a toggle. Together with isKinematic below it leaves the
        // fighter frozen, and the next Pause call releases it.
        bc->isPause = true;
        bc->isDetect = false;
        bc->isHit = false;
        // Must come before the hit points are refilled, since a win credit still waiting is paid
        // from the old ones here. The false keeps the striker from being tweened, as the
        // characters have already been put back.
        bc->CancelPendingResolution(false);
        // goBack switches the capsule on when its tween completes, and a fight that ended in
        // mid-flight may not have got that far.
        if (bc->CC) bc->CC->SetEnabled(true);
        bc->startFight();
        // startFight gives hit points to the opponent alone.
        if (fighter->Name() == "Player") bc->hp = 10;
        // Lets CheckCentralZone and goBack act on a knocked-out fighter again.
        bc->isRagdoll = false;
        if (BoxCollider* box = fighter->GetComponent<BoxCollider>()) box->SetEnabled(true);
        if (Rigidbody* body = bc->rb.Get()) {
            body->SetVelocity(Vec3::Zero());
            body->useGravity = true;
            body->isKinematic = true;
            // Takes back the mass of 10 that gameend gave the survivor.
            body->mass = 1;
        }
    }
    SetActive(menuPanel, true);
    SetActive(conf, false);
    score = 0;
    loseHP = 0;
    win = false;
}

void GameManager::changeBack() {
    if (backs.empty()) return;
    // The last choice is not remembered, so all are hidden before one is shown.
    for (const Handle<SceneObject>& back : backs)
        SetActive(back, false);
    const int a = GetEngine().GetRandom().Range(0, static_cast<int>(backs.size()));
    SetActive(backs[a], true);
    RenderSettings& render = GetEngine().System<RenderSettings>();
    // One index picks background, sky and fog, so the lists must share an order. With 5
    // backgrounds and 3 skyboxes, a = 4 changes the background and leaves the previous sky.
    if (a < static_cast<int>(skyboxMaterials.size())) render.skybox = skyboxMaterials[a];
    if (a < static_cast<int>(fogColor.size())) render.fogColor = fogColor[a];
    if (a < static_cast<int>(fogDistance.size())) render.fogEndDistance = fogDistance[a];
}

void GameManager::SetScore(int damage) {
    Log::Info(std::to_string(damage));
    score += damage;
}

void GameManager::TakeDamage(int damage) {
    Log::Info(std::to_string(damage));
    loseHP += damage;
}

// Level 1 starts the first tutorial, level 2 shows onb and waits for a new pose, and level 3 logs
// the completion. It runs at launch and at each restart, so replaying one of these levels logs its
// event again.
void GameManager::CheckTutorialCondition() {
    if (StoredLevel() <= 1) SetActive(onb, false);
    if (StoredLevel() == 1) {
        LogGameEvent("tutorial_started");
        Invoke("InvokeTutorialOneStarted", 2);
        SettingsStore::Current().SetInt("pos1", 2);
        return;
    }
    if (StoredLevel() == 2) {
        SetActive(onb, true);
        Messenger<>::AddListener<&GameManager::DiactivateOnbOnNewPosSelected>(
            PekEvents::ON_NEW_POS_SET, this);
        LogGameEvent("tutorial_2_started");
        Log::Info("Tutorial 2 Started");
        return;
    }
    SetActive(onb, false);
    if (StoredLevel() == 3) {
        LogGameEvent("tutorial_completed");
        Log::Info("Tutorial Completed");
    }
}

void GameManager::DiactivateOnbOnNewPosSelected() {
    // Pressing the pose index that is already current sends no message, so onb stays up until a
    // different one is picked.
    SetActive(onb, false);
    Messenger<>::RemoveListener<&GameManager::DiactivateOnbOnNewPosSelected>(
        PekEvents::ON_NEW_POS_SET, this);
}

void GameManager::InvokeTutorialOneStarted() {
    LogGameEvent("tutorial_1_started");
}
