/*
 * Carries a fighter through its flight: readies it for a fight, freezes and resumes its body,
 * slows it near the middle and brings it home. CheckCentralZone starts the slow-down and the
 * return check together, and timerActive keeps both from starting again until the slow-down ends.
 * goBack then tweens the body to xPos. Gravity belongs to the whole physics world, so one
 * fighter's slow-down also acts on the other.
 */
#include <cmath>

#include "game/fight/base_character.h"
#include "game/meta/shop_logic.h"
#include "game/meta/skin_up.h"
#include "game/meta/stored_ints.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/rigidbody_tween.h"
#include "platform/tween/tweens.h"

using namespace Platform;

namespace {
constexpr Vec3 kGravity{0, -9.81f, 0};
}

void BaseCharacter::startFight() {
    if (IsPlayer()) {
        if (SU) {
            SU->checkSkin();
            isNinjaSkin = SU->isNinjaSkin;
        }
        if (SL) SL->checkBuyes();
    }
    if (IsOpponent()) {
        // The list is built when the fighter first runs; a reset before that keeps the pose.
        if (!posList.empty())
            changePos(posList[GetEngine().GetRandom().Range(0, static_cast<int>(posList.size()))]);
        // At stored level 3 the opponent starts with 13. The player's hit points are not touched
        // here; RestartGame sets them after this call.
        hp = StoredLevel() + 10;
    }
    if (Fire) Fire->SetActive(false);
    if (SkinnedMeshRenderer* body = SMeshRenderer.Get()) {
        body->CopyMaterialsTo(byteMaterial);
        if (MaterialRef normal = MaterialAt(0)) {
            // Covering all slots with entry 0 wipes the hit marks that changeColorBody left.
            for (MaterialRef& slot : byteMaterial)
                slot = normal;
            body->SetMaterials(byteMaterial);
        }
    }
}

void BaseCharacter::Pause() {
    if (isPause) {
        isPause = false;
        rb->isKinematic = false;
        rb->SetVelocity(charVelocity);
    } else {
        isPause = true;
        // Read before the velocity is zeroed, or resuming would restore a standstill.
        charVelocity = rb->Velocity();
        rb->SetVelocity(Vec3::Zero());
        rb->isKinematic = true;
    }
}

void BaseCharacter::CheckCentralZone() {
    // A knocked-out fighter stays where it fell, often inside the zone: its slow-down would
    // switch gravity off and its return check would send the next fight's fighter back.
    if (isRagdoll) return;
    // With pivot 2 or -2, x = -1.5 lies inside the zone and x = 2 does not.
    if (!(std::fabs(GetTransform().Position().x) < std::fabs(pivot)) || timerActive) return;
    timerActive = true;
    if (IsOpponent()) {
        const int a = GetEngine().GetRandom().Range(-25, -70);
        GetEngine().System<Tweens>().Rotate(GetObject(), Quat::Euler(static_cast<float>(a), -90, 0),
                                            0.5f);
    }
    StartRoutine(GoBackSpecialRequest());
    StartRoutine(timefall());
}

Routine BaseCharacter::timefall() {
    const Vec3 g = Physics::Gravity();
    // The x component on purpose: gravity here is vertical, so this switches it off.
    Physics::SetGravity({0, g.x / 5, 0});
    rb->SetVelocity(rb->Velocity() / 5);
    co_await WaitSeconds(2);
    timerActive = false;
    Physics::SetGravity(kGravity);
}

Routine BaseCharacter::GoBackSpecialRequest() {
    InvokeGoBackCheker();
    co_await WaitSecondsRealtime(5);
}

void BaseCharacter::InvokeGoBackCheker() {
    Invoke("GoBackSpecialCheker", 3);
}

void BaseCharacter::GoBackSpecialCheker() {
    if (!isCollided) {
        Log::Info("Special GO BACK");
        goBack();
    }
    CancelInvoke("GoBackSpecialCheker");
}

void BaseCharacter::goBack() {
    if (isRagdoll) return;
    flying = false;
    rb->SetVelocity(Vec3::Zero());
    // The time depends on the distance from x = 0, not from xPos: a return from x = -3 takes 3
    // seconds.
    const float seconds = std::fabs(GetTransform().Position().x);
    Handle<CapsuleCollider> capsule = CC;
    MoveX(GetEngine().System<Tweens>(), *rb, xPos, seconds).OnComplete([capsule] {
        if (capsule) capsule->SetEnabled(true);
        Physics::SetGravity(kGravity);
    });
}

void BaseCharacter::clearAllTweens() {
    // This also stops the other fighter's return, since the cancel is not limited to this one.
    GetEngine().System<Tweens>().CancelAll();
}
