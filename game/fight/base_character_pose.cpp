/*
 * Sets a fighter up and holds its body in the chosen pose. The constructor copies the fixed pose
 * tables into the instance; Start builds posList from them, readies the first fight and registers
 * the message listeners, which OnDestroy removes. changePos merely stores a pose, and FixedUpdate
 * writes it to the eight joints after checking the central zone.
 */
#include "framework/messenger/messenger.h"
#include "game/fight/base_character.h"
#include "game/fight/game_manager.h"
#include "game/fight/pek_events.h"
#include "game/meta/skin_up.h"
#include "platform/scene/scene_object.h"

using namespace Platform;
using Vorn::Messenger;

namespace {
using Pose = BaseCharacter::positionsPlayer;
// The triples are assigned by position, so reordering the members of positionsPlayer would move
// these angles onto other joints.
constexpr Pose kPos1{{63.664f, 25.105f, -118.523f},
                     {63.35f, 0, -37.838f},
                     {0, 0, 0},
                     {14.539f, 0, 129.503f},
                     {-90, 90, 90},
                     {30, 0, -180},
                     {-63.2f, -173.592f, 172.799f},
                     {0, 0, 0}};
constexpr Pose kPos2{{-14, 43, 76}, {68, -23, 54}, {33, 0, 0},  {0, 0, 30},
                     {-31, 0, 180}, {19, 0, -180}, {-16, 0, 1}, {-48, 0, -2}};
constexpr Pose kPos4{{-9, 38, 71},  {-16, 339, -92}, {50, 0, 0},   {60, 0, 0},
                     {-81, 4, 176}, {-72, -178, -2}, {-31, 3, -3}, {-6, 0, -1}};
constexpr Pose kPos5{{41, -10, -92}, {-18, 1, -79}, {0, 0, 0}, {-70, -77, 140},
                     {-85, 165, 15}, {67, 3, -175}, {0, 0, 0}, {97, -60, -80}};
constexpr Pose kPos6{{70, 0, -150}, {60, 0, 0},   {0, 0, 0}, {0, 0, 0},
                     {0, 0, 180},   {20, 0, 180}, {0, 0, 0}, {0, 0, 0}};
constexpr Pose kPos7{{-9, 38, 71},   {-16, 339, -92}, {50, 0, 0}, {60, 0, 0},
                     {-100, 4, 176}, {20, 0, -180},   {0, 3, -3}, {0, 0, 0}};

void SetJoint(const Handle<SceneObject>& joint, Vec3 euler) {
    if (SceneObject* j = joint.Get()) j->GetTransform().SetLocalEulerAngles(euler);
}
}  // namespace

BaseCharacter::BaseCharacter()
    : pos1(kPos1), pos2(kPos2), pos4(kPos4), pos5(kPos5), pos6(kPos6), pos7(kPos7) {
    // Invoke and CancelInvoke find the method by this text, so it must match theirs letter for
    // letter.
    BindOperation("GoBackSpecialCheker", &BaseCharacter::GoBackSpecialCheker);
}

bool BaseCharacter::IsPlayer() const {
    // The role hangs on the object's name: renaming the object in the scene takes its role away.
    return Name() == "Player";
}

bool BaseCharacter::IsOpponent() const {
    return Name() == "IICharacter";
}

void BaseCharacter::Start() {
    if (IsPlayer() && SU) {
        SU->checkSkin();
        isNinjaSkin = SU->isNinjaSkin;
    }
    // The index is not the number in the name: there is no pos3, so index 2 is pos4 and index 5 is
    // pos7. The pose buttons pass these indexes.
    posList = {pos1, pos2, pos4, pos5, pos6, pos7};
    isDetect = false;
    // Must follow the filling of posList, which startFight draws from for the opponent.
    startFight();
    // Overrides the opponent's draw in startFight: the first fight after loading is in pos1.
    changePos(posList[0]);
    if (GameManager* manager = GameManager::Instance().Get()) {
        newLevelScript = manager->newLevelScript;
        tramplines = manager->tramplines;
    }
    Pause();
    Messenger<>::AddListener<&BaseCharacter::CheckNinjaMaterials>(PekEvents::RESTART_GAME, this);
    // Both fighters listen, so a contact reported by one sets isCollided on the other too and
    // holds off its special return.
    Messenger<>::AddListener<&BaseCharacter::ChangeCollidedStateToTrue>(
        PekEvents::COLLIDED_STATE_CHANGED, this);
    Messenger<>::AddListener<&BaseCharacter::ChangeCollidedStateToFalse>(
        PekEvents::COLLIDED_STATE_REFRESH, this);
    // Tells OnDestroy that there are listeners to remove. One left registered would keep pointing
    // at a destroyed fighter.
    listening_ = true;
}

void BaseCharacter::OnDestroy() {
    // Only a fighter that ran registered its listeners.
    if (!listening_) return;
    listening_ = false;
    Messenger<>::RemoveListener<&BaseCharacter::CheckNinjaMaterials>(PekEvents::RESTART_GAME, this);
    Messenger<>::RemoveListener<&BaseCharacter::ChangeCollidedStateToTrue>(
        PekEvents::COLLIDED_STATE_CHANGED, this);
    Messenger<>::RemoveListener<&BaseCharacter::ChangeCollidedStateToFalse>(
        PekEvents::COLLIDED_STATE_REFRESH, this);
}

void BaseCharacter::changePos(const positionsPlayer& pos) {
    // The joints turn at the next WritePose, so of several calls in between the last one wins.
    nowPos = pos;
}

void BaseCharacter::ChangeCollidedStateToTrue() {
    isCollided = true;
}

void BaseCharacter::ChangeCollidedStateToFalse() {
    isCollided = false;
}

void BaseCharacter::FixedUpdate() {
    CheckCentralZone();
    // Rewritten at each step, whether or not the zone check returned early, so other turns of
    // these joints do not last.
    WritePose();
}

void BaseCharacter::WritePose() {
    SetJoint(Ls, nowPos.LS);
    SetJoint(Rs, nowPos.RS);
    SetJoint(La, nowPos.LA);
    SetJoint(Ra, nowPos.RA);
    SetJoint(Ll, nowPos.LL);
    SetJoint(Rl, nowPos.RL);
    SetJoint(Ldl, nowPos.LDL);
    SetJoint(Rdl, nowPos.RDL);
}
