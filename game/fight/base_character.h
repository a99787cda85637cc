#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/animation/camera_shaker.h"
#include "platform/core/object.h"
#include "platform/core/vec.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

class NewLevel;
class ShopLogic;
class SkinUp;
class Score;

/// A fighter: the same component on "Player" and on "IICharacter", told apart by the object's
/// name. It holds one of six fixed poses (written onto its joints every physics step), flies
/// between its trampoline and the central zone, resolves hits against the other fighter by the
/// strength digit of the touched colliders, and ends the fight when one of them is knocked out.
///
/// The sources are split by concern: pose and set-up (base_character_pose.cpp), flight and
/// control (base_character_flight.cpp), hit resolution (base_character_hits.cpp), knock-out and
/// the end of the fight (base_character_knockout.cpp).
///
/// Every field is set with the scene content unless it is marked as state.
class BaseCharacter : public Platform::Component {
public:
    /// One body pose: the local Euler angles, in degrees, of the eight posed joints.
    struct positionsPlayer {
        Platform::Vec3 LS, RS, LA, RA, LL, RL, LDL, RDL;
        bool operator==(const positionsPlayer&) const = default;
    };

    BaseCharacter();

    // Joints, in pose-field order: shoulders, arms, legs, lower legs (left, right).
    Platform::Handle<Platform::SceneObject> Ls, Rs, La, Ra, Ll, Rl, Ldl, Rdl;
    /// Name of the root object whose contacts count as hits (the other fighter's name).
    std::string nameHip;
    /// World x this fighter flies back to.
    float xPos = 0;
    Platform::Handle<Platform::Rigidbody> rb;
    /// The fighting model's joints, copied onto the ragdoll or the dance model.
    std::vector<Platform::Handle<Platform::SceneObject>> rotateModel;
    /// The ragdoll's joints, index for index with rotateModel.
    std::vector<Platform::Handle<Platform::SceneObject>> ragdollRotate;
    Platform::Handle<Platform::SceneObject> ragdollModel;
    /// The objects that make up the fighting body.
    std::vector<Platform::Handle<Platform::SceneObject>> fightModel;
    /// The collider that meets the trampoline.
    Platform::Handle<Platform::CapsuleCollider> CC;
    /// |pivot| is the x extent of the central zone; its sign sets the final push's direction.
    float pivot = 0;
    Platform::Handle<BaseCharacter> anotherBC;
    /// State: the central-zone routines are running.
    bool timerActive = false;
    Platform::Handle<Platform::SceneObject> endGamePanel;
    Platform::Handle<Platform::SceneObject> danceMan;
    /// The dance model's joints, index for index with rotateModel.
    std::vector<Platform::Handle<Platform::SceneObject>> dancemanTransform;
    Platform::Handle<Platform::SceneObject> Fire;
    Platform::Handle<Platform::CameraShaker> SR;
    /// Head of the alternative (ninja) skin.
    Platform::Handle<Platform::MeshRenderer> ninjaHead;
    /// State: the player wears the ninja skin (copied from SU at every fight start).
    bool isNinjaSkin = false;
    /// State: copied from the game manager when the fighter first runs.
    std::vector<Platform::Handle<Platform::SceneObject>> tramplines;
    Platform::Handle<NewLevel> newLevelScript;
    /// State: the fighter is frozen (kinematic, velocity saved in charVelocity).
    bool isPause = false;
    Platform::Vec3 charVelocity;
    /// [0] the normal body material, [2] the hit material.
    std::vector<Platform::MaterialRef> materials;
    /// The body renderer; at least 14 material slots (see changeColorBody).
    Platform::Handle<Platform::SkinnedMeshRenderer> SMeshRenderer;
    /// State: working copy of the body renderer's material list.
    std::vector<Platform::MaterialRef> byteMaterial;
    /// Blood burst templates spawned at a hit.
    Platform::Handle<Platform::SceneObject> blood;
    int hp = 10;
    /// State: strength of this fighter's own part in its last contact.
    int myDamage = 0;
    /// State: knocked out.
    bool isRagdoll = false;
    positionsPlayer pos1, pos2, pos4, pos5, pos6, pos7;
    /// The ninja skin's head materials, given back at every restart.
    std::vector<Platform::MaterialRef> initialNinjaMaterials;
    /// State: a body-part contact happened since the last trampoline bounce.
    bool isCollided = false;
    /// State: the current pose.
    positionsPlayer nowPos;
    /// State: a contact with the other fighter was taken this flight.
    bool isHit = false;
    /// State: this fighter's own touched collider in the contact it took last, the part its
    /// side of the resolution weighed ("" before any).
    std::string contactPart;
    /// State: contacts with the other fighter taken so far, one a flight at most.
    int contactsTaken = 0;
    /// State: 20 × the velocity at the moment of contact.
    Platform::Vec3 hitVelocity;
    /// State: launched by a trampoline and not yet sent back.
    bool flying = false;
    /// State: the six poses in list order pos1, pos2, pos4, pos5, pos6, pos7.
    std::vector<positionsPlayer> posList;
    Platform::Handle<ShopLogic> SL;
    Platform::Handle<Platform::SceneObject> gameOverScreen;
    Platform::Handle<Platform::SceneObject> WinText;
    Platform::Handle<SkinUp> SU;
    Platform::Handle<Platform::SceneObject> blood2;
    Platform::Handle<Score> sc;
    /// The double-coins button.
    Platform::Handle<Platform::SceneObject> scoreX2B;
    /// State: this fighter has registered the current contact.
    bool isDetect = false;
    /// The floating damage text (carries Shottext).
    Platform::Handle<Platform::SceneObject> shotText;

    // Poses ---------------------------------------------------------------------------------------
    /// Makes `pos` the current pose.
    void changePos(const positionsPlayer& pos);

    // Flight --------------------------------------------------------------------------------------
    /// Per-fight reset: the player's skin and shop, the opponent's random pose and hit points
    /// ("lvl" + 10), fire off, every body material slot back to materials[0].
    void startFight();
    /// A toggle: freezes (saving the velocity) or releases (restoring it).
    void Pause();
    /// Sends the fighter back to xPos at one second per unit of |x|; ignored once knocked out.
    void goBack();
    /// Stops every running tween in the game, of every object, without completing any.
    void clearAllTweens();

    // Hits ----------------------------------------------------------------------------------------
    /// Puts the hit material on the slot of the named body part ("HEAD", "LA", ...).
    void changeColorBody(const std::string& name);
    /// Ends a resolution on this fighter still waiting for the other side (at its launch or a
    /// restart), so that a contact only one side registered never holds a fight. With
    /// `sendStrikerBack`, a striker still in the flight of that contact is sent back.
    void CancelPendingResolution(bool sendStrikerBack);

    // Knock-out -----------------------------------------------------------------------------------
    /// Replaces the fighter by its ragdoll in the same pose.
    void goRagdoll();
    /// Run by the survivor: shake, push, then the win (player) or lose (opponent) sequence.
    void gameend();

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    void ChangeCollidedStateToTrue();
    void ChangeCollidedStateToFalse();
    void CheckNinjaMaterials();
    void CheckCentralZone();
    void WritePose();

    Platform::Routine timefall();
    Platform::Routine GoBackSpecialRequest();
    void InvokeGoBackCheker();
    void GoBackSpecialCheker();

    /// Starts the resolution of `striker`'s contact on this fighter.
    void BeginResolution(const std::string& strikerPart, BaseCharacter& striker,
                         Platform::Vec3 point);
    /// Runs on the struck fighter for the striker's contact: `strikerPart` is the name of the
    /// striker's touched collider.
    Platform::Routine checkName(std::string strikerPart, Platform::Handle<BaseCharacter> striker,
                                Platform::Vec3 point);
    /// Writes `material` into the slots of `list` that exist, logging one error for the rest.
    static void WriteSlots(std::vector<Platform::MaterialRef>& list,
                           std::initializer_list<int> slots, const Platform::MaterialRef& material,
                           const char* what);
    /// materials[i], or null with an error logged when the list is too short.
    Platform::MaterialRef MaterialAt(size_t i) const;

    Platform::Routine winGame();
    Platform::Routine gameOver();
    /// The win's cash, from the hit points the fight ends with: at once, or once this fighter's
    /// own side of the last exchange has been resolved when it still waits.
    void CreditWin();
    void SettleWinCredit();

    bool IsPlayer() const;
    bool IsOpponent() const;

    Platform::RoutineId pendingResolution_ = 0;  // checkName waiting for the other side
    Platform::Handle<BaseCharacter> pendingStriker_;
    /// The ninja head's slots as a head blow writes them, kept between blows.
    std::vector<Platform::MaterialRef> ninjaHeadSlots_;
    bool winCreditPending_ = false;  // won while its own resolution still waited
    bool listening_ = false;         // its messenger listeners are registered
};
