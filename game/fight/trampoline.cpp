#include "game/fight/trampoline.h"

#include "framework/messenger/messenger.h"
#include "game/fight/base_character.h"
#include "game/fight/ii_rotate.h"
#include "game/fight/pek_events.h"
#include "game/meta/audio_script.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

using namespace Platform;
using Vorn::Messenger;
using Vorn::MessengerMode;

namespace {
constexpr int kBounceSound = 2;
}

void Trampoline::OnCollisionEnter(const Collision& collision) {
    if (isWas || !collision.object) return;
    SceneObject& root = collision.object->GetTransform().Root().GetObject();
    if (root.Name() != "Player" && root.Name() != "IICharacter") return;
    BaseCharacter* fighter = root.GetComponent<BaseCharacter>();
    Rigidbody* body = root.GetComponent<Rigidbody>();
    if (!fighter || !body) return;

    body->SetVelocity(Vec3::Zero());
    // Every landing launches, even one that finds the flying flag still set: without the
    // impulse the fighter would rest on the trampoline with its capsule off, and the fight
    // would stall.
    body->SetVelocity(Vec3::Zero());
    body->AddForce(GetTransform().Up() * force + Vec3{force * pivot / 6, 0, 0}, ForceMode::Impulse);

    if (root.Name() == "IICharacter") {
        if (IIRotate* spin = root.GetComponent<IIRotate>()) spin->SetPos();
    } else {
        AudioScript::Play(kBounceSound);
    }
    fighter->flying = true;
    if (fighter->CC) fighter->CC->SetEnabled(false);
    fighter->isHit = false;
    fighter->isDetect = false;
    // A resolution still waiting from the last flight will never be paired now.
    fighter->CancelPendingResolution(true);
    Messenger<>::Broadcast(PekEvents::COLLIDED_STATE_REFRESH, MessengerMode::DONT_REQUIRE_LISTENER);
    isWas = true;
    StartRoutine(ChangeIsWasState());
}

Routine Trampoline::ChangeIsWasState() {
    co_await WaitSecondsRealtime(1.5);
    isWas = false;
}
