/*
 * Runs a level reset as parallel routines: one per trampoline, and one that puts both fighters
 * back. StartNewLevel does not wait for them to finish. Objects can vanish during the waits, so
 * the routines test their handles again afterwards.
 */
#include "game/fight/new_level.h"

#include "game/fight/base_character.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

using namespace Platform;

void NewLevel::StartNewLevel(const std::vector<Handle<SceneObject>>& tramps, SceneObject& player) {
    for (const Handle<SceneObject>& tramp : tramps)
        StartRoutine(TramplineDown(tramp));
    StartRoutine(
        BackToStartPosition(iiCharacter, iiRagdoll, iiPos, Handle<SceneObject>(player), playerPos));
}

Routine NewLevel::TramplineDown(Handle<SceneObject> tramp) {
    if (!tramp) co_return;
    Tweens& tweens = GetEngine().System<Tweens>();
    Transform& t = tramp->GetTransform();
    const float trampStartPosZ = t.Position().z;
    const float trampStartPosY = t.Position().y;
    tweens.MoveLocalAxis(*tramp, Axis::Z, t.Position().z - 10, 1).SetEase(Ease::InOutBack);
    co_await WaitSeconds(1);
    // The trampoline may have been destroyed during the wait, and t must not be used then.
    if (!tramp) co_return;
    const Vec3 now = t.Position();
    // An unparented trampoline that began at z 0 is near -10 by now, jumps to about 20 and slides
    // back to 0 from the other side.
    t.SetPosition({now.x, trampStartPosY, now.z + 30});
    tweens.MoveLocalAxis(*tramp, Axis::Z, trampStartPosZ, 1.5f).SetEase(Ease::InOutBack);
}

// The routine's parameters carry the names of the fields it is started with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
Routine NewLevel::BackToStartPosition(Handle<SceneObject> IICharacter, Handle<SceneObject> ragDoll,
                                      Handle<SceneObject> iiPos, Handle<SceneObject> player,
                                      Handle<SceneObject> playerPos) {
    // The trampolines need about 1 + 1.5 = 2.5 s, so the fighters are put back while these are
    // still sliding in.
    co_await WaitSeconds(2);
    if (IICharacter) IICharacter->SetActive(true);
    if (ragDoll) ragDoll->SetActive(false);
    if (IICharacter && iiPos)
        IICharacter->GetTransform().SetPosition(iiPos->GetTransform().Position());
    if (player) {
        if (Rigidbody* body = player->GetComponent<Rigidbody>()) body->SetVelocity(Vec3::Zero());
        if (playerPos) player->GetTransform().SetPosition(playerPos->GetTransform().Position());
    }
    // The player is already reset here; a missing opponent skips only its own steps.
    if (!IICharacter) co_return;
    if (Rigidbody* body = IICharacter->GetComponent<Rigidbody>()) {
        body->useGravity = true;
        body->SetVelocity(Vec3::Zero());
    }
    // KeepInPlane and LandingRetry do nothing on a static object, so they leave the opponent alone
    // until this is cleared.
    IICharacter->SetStatic(true);
    if (BoxCollider* box = IICharacter->GetComponent<BoxCollider>()) box->SetEnabled(true);
    if (BaseCharacter* bc = IICharacter->GetComponent<BaseCharacter>())
        for (const Handle<SceneObject>& part : bc->fightModel)
            if (part) part->SetActive(true);
}
#pragma GCC diagnostic pop
