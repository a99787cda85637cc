/*
 * Ends a fight for both sides. goRagdoll swaps the loser's body for a falling model, then gameend
 * throws the survivor back and starts winGame or gameOver depending on which fighter survived. The
 * cash for a win goes through CreditWin, which holds it back while an exchange on the player's
 * side is unresolved. Both end sequences are routines that show their panels after fixed waits and
 * flush the store at the end.
 */
#include <algorithm>
#include <string>

#include "framework/messenger/messenger.h"
#include "game/fight/base_character.h"
#include "game/fight/game_analytics.h"
#include "game/fight/game_manager.h"
#include "game/fight/pek_events.h"
#include "game/fight/set_active.h"
#include "game/meta/audio_script.h"
#include "game/meta/score.h"
#include "game/meta/settings_keys.h"
#include "game/meta/skin_up.h"
#include "game/meta/stored_ints.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

using namespace Platform;
using Vorn::Messenger;
using Vorn::MessengerMode;

namespace {

constexpr int kWinSound = 1;

/// Copies the joint angles of the fighting model onto another model's joints.
void CopyJoints(const std::vector<Handle<SceneObject>>& from,
                const std::vector<Handle<SceneObject>>& to) {
    // Joints pair up by index, so both lists must keep the same order; surplus entries and empty
    // handles are skipped.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i] && to[i])
            to[i]->GetTransform().SetLocalEulerAngles(from[i]->GetTransform().LocalEulerAngles());
}

}  // namespace

/// Leaves the fighting body behind: no gravity, static, box collider off, model hidden.
static void RetireFightingBody(BaseCharacter& fighter) {
    // RestartGame undoes each of these steps, so a step added here needs its counterpart there.
    fighter.rb->useGravity = false;
    fighter.GetObject().SetStatic(true);
    if (BoxCollider* box = fighter.GetComponent<BoxCollider>()) box->SetEnabled(false);
    for (const Handle<SceneObject>& part : fighter.fightModel)
        SetActive(part, false);
}

void BaseCharacter::goRagdoll() {
    // From here on CheckCentralZone and goBack leave the fallen fighter alone.
    isRagdoll = true;
    SceneObject* model = ragdollModel.Get();
    if (model) {
        model->GetTransform().SetPosition(GetTransform().Position());
        model->GetTransform().SetEulerAngles(GetTransform().EulerAngles());
    }
    CopyJoints(rotateModel, ragdollRotate);
    RetireFightingBody(*this);
    if (model) {
        model->SetActive(true);
        // The ragdoll carries on with the speed of the body it replaces instead of dropping from
        // rest.
        if (Rigidbody* body = model->GetComponent<Rigidbody>()) body->SetVelocity(rb->Velocity());
    }
    Physics::SetGravity({0, -9.81f, 0});
}

void BaseCharacter::gameend() {
    clearAllTweens();
    // Stays in force until RestartGame sets the mass back to 1.
    rb->mass = 10;
    if (SR) SR->AddStress(1);
    rb->SetVelocity(Vec3::Zero());
    // The throw goes against the sign of pivot: 2 gives an x speed of -10, and -2 gives 10. The z
    // part comes from hitVelocity, which the contact stored as 20 times the body's velocity.
    rb->SetVelocity({pivot * -5, 5, hitVelocity.z});
    if (IsPlayer()) StartRoutine(winGame());
    if (IsOpponent()) StartRoutine(gameOver());
}

Routine BaseCharacter::winGame() {
    AddToStored(SettingsKeys::kAdCount, 1);
    LogGameEvent("level_completed", {{"level_id", std::to_string(StoredLevel())}});
    CreditWin();
    Time& time = GetEngine().GetTime();
    // The time scale is engine-wide, so a routine stopped during the wait below would leave the
    // game at half speed.
    time.SetTimeScale(0.5f);
    SetActive(shotText, false);
    SetActive(WinText, true);
    co_await WaitSeconds(1);
    time.SetTimeScale(1);
    AudioScript::Play(kWinSound);
    SetActive(Fire, true);
    SetActive(danceMan, true);
    if (SceneObject* dance = danceMan.Get()) {
        dance->GetTransform().SetPosition(GetTransform().Position() - GetTransform().Up());
        dance->GetTransform().SetEulerAngles(GetTransform().EulerAngles());
    }
    // The dancer takes over the last fighting pose before that body is hidden; the tweens then
    // move and turn it from there.
    CopyJoints(rotateModel, dancemanTransform);
    RetireFightingBody(*this);
    if (SceneObject* dance = danceMan.Get()) {
        Tweens& tweens = GetEngine().System<Tweens>();
        tweens.MoveLocal(*dance, Vec3::Zero(), 1);
        tweens.RotateLocal(*dance, Quat::Euler(0, 180, 0), 0.8f);
    }
    co_await WaitSeconds(6);
    if (GameManager* manager = GameManager::Instance().Get()) manager->win = true;
    SetActive(endGamePanel, true);
    SetActive(scoreX2B, true);
    if (SU) SU->up();
    Messenger<>::Broadcast(PekEvents::LEVEL_WIN, MessengerMode::DONT_REQUIRE_LISTENER);
    // The level, skin and cash of this win survive an app that is killed, not quit.
    FlushStore();
}

void BaseCharacter::CreditWin() {
    // The opponent's side of the last exchange may be resolved first and knock it out while
    // this side waits: its hit points are final only once it has been resolved too.
    if (pendingResolution_ != 0) {
        // Only noted here; checkName or CancelPendingResolution pays it through SettleWinCredit
        // once the exchange is over.
        winCreditPending_ = true;
        return;
    }
    // With 7 hit points left this hands over 70. A survivor whose own late exchange took it below
    // 0 counts as 0.
    if (sc) sc->CheckCash(std::max(hp, 0) * 10);
}

void BaseCharacter::SettleWinCredit() {
    if (!winCreditPending_) return;
    // Cleared before the call because CreditWin can set it again.
    winCreditPending_ = false;
    CreditWin();
}

Routine BaseCharacter::gameOver() {
    LogGameEvent("level_failed", {{"level_id", std::to_string(StoredLevel())}});
    AddToStored(SettingsKeys::kAdCount, 1);
    Messenger<>::Broadcast(PekEvents::LEVEL_FAILED, MessengerMode::DONT_REQUIRE_LISTENER);
    co_await WaitSeconds(2);
    SetActive(gameOverScreen, true);
    FlushStore();
}

void BaseCharacter::CheckNinjaMaterials() {
    // Each started fighter listens for the restart, but just the one tagged as player has its
    // ninja head restored.
    if (!GetObject().CompareTag("Player")) return;
    MeshRenderer* head = ninjaHead.Get();
    if (head && head->GetObject().ActiveSelf()) head->SetMaterials(initialNinjaMaterials);
}
