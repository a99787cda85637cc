#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "framework/messenger/messenger.h"
#include "framework/pool/pc.h"
#include "game/fight/base_character.h"
#include "game/fight/part_strength.h"
#include "game/fight/pek_events.h"
#include "game/fight/shottext.h"
#include "game/meta/audio_script.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/world_text.h"

using namespace Platform;
using Vorn::Messenger;
using Vorn::MessengerMode;

namespace {

constexpr int kHitSound = 0;

bool IsFighterName(std::string_view name) {
    return name == "Player" || name == "IICharacter";
}

/// The body material slot a part name marks, or -1.
int HitSlot(std::string_view part) {
    static constexpr std::array<std::pair<std::string_view, int>, 16> kSlots{{
        {"HEAD", 0},
        {"LA", 1},
        {"LDA", 2},
        {"SPINE", 3},
        {"layer", 3},
        {"ICharacter", 3},
        {"LDDL", 4},
        {"LDL", 5},
        {"LL", 6},
        {"LS", 7},
        {"RA", 8},
        {"RDA", 9},
        {"RDDL", 10},
        {"RDL", 11},
        {"RL", 12},
        {"RS", 13},
    }};
    for (const auto& [name, slot] : kSlots)
        if (name == part) return slot;
    return -1;
}

SceneObject& RootOf(SceneObject& object) {
    return object.GetTransform().Root().GetObject();
}

// A burst from the pool: a copy that has played before comes back placed and active, and its
// scale is set as a new copy's would be (the template's, unless the blow asks for another), so
// a big knock-out burst does not come back big at the next hit.
void SpawnBlood(const Handle<SceneObject>& templ, Vec3 point, Vec3 euler,
                const Vec3* scale = nullptr) {
    SceneObject* t = templ.Get();
    if (!t) return;
    SceneObject* copy = PC::Spawn(*t, point, Quat::Euler(euler));
    if (!copy) return;
    copy->GetTransform().SetLocalScale(scale ? *scale : t->GetTransform().LocalScale());
}

}  // namespace

MaterialRef BaseCharacter::MaterialAt(size_t i) const {
    if (i < materials.size()) return materials[i];
    Log::Error(Name() + ": the fighter's material list has " + std::to_string(materials.size()) +
               " entries; entry " + std::to_string(i) + " is missing");
    return nullptr;
}

void BaseCharacter::WriteSlots(std::vector<MaterialRef>& list, std::initializer_list<int> slots,
                               const MaterialRef& material, const char* what) {
    int missing = -1;
    for (int slot : slots) {
        if (slot < static_cast<int>(list.size()))
            list[slot] = material;
        else if (missing < 0)
            missing = slot;
    }
    // A content fault: the existing slots are marked and the rest is reported once.
    if (missing >= 0)
        Log::Error(std::string(what) + " has " + std::to_string(list.size()) +
                   " material slots; slot " + std::to_string(missing) + " is missing");
}

void BaseCharacter::OnCollisionEnter(const Collision& collision) {
    if (!collision.object || collision.contacts.empty()) return;
    SceneObject& root = RootOf(*collision.object);
    if (root.Name() != nameHip || isHit) return;
    isHit = true;
    hitVelocity = rb->Velocity() * 20;
    Physics::SetGravity({0, -9.81f, 0});

    const ContactPoint& first = collision.contacts.front();
    const std::string part = first.thisCollider ? first.thisCollider->Name() : std::string();
    contactPart = part;
    ++contactsTaken;
    if (!IsFighterName(part)) {
        isCollided = true;
        myDamage = OwnStrength(part);
        Messenger<>::Broadcast(PekEvents::COLLIDED_STATE_CHANGED,
                               MessengerMode::DONT_REQUIRE_LISTENER);
    } else {
        myDamage = 0;
    }

    if (BaseCharacter* other = root.GetComponent<BaseCharacter>()) {
        // The other side already took its contact of this flight and did not start a
        // resolution on this side for this one, so it never will: a resolution on it would wait
        // for ever and nobody would send this fighter back.
        if (other->isHit && !isDetect)
            goBack();
        else
            other->BeginResolution(part, *this, first.point);
    }
    AudioScript::Play(kHitSound);
}

void BaseCharacter::BeginResolution(const std::string& strikerPart, BaseCharacter& striker,
                                    Vec3 point) {
    // A stale one (its striker was launched again since) gives way to the new contact.
    CancelPendingResolution(false);
    pendingStriker_ = Handle<BaseCharacter>(&striker);
    const RoutineId id = StartRoutine(checkName(strikerPart, pendingStriker_, point));
    // When the other side had registered already, the resolution ran to its end just now.
    pendingResolution_ = pendingStriker_.IsSet() ? id : 0;
}

void BaseCharacter::CancelPendingResolution(bool sendStrikerBack) {
    if (pendingResolution_ == 0) return;
    StopRoutine(pendingResolution_);
    pendingResolution_ = 0;
    SettleWinCredit();
    BaseCharacter* striker = pendingStriker_.Get();
    pendingStriker_.Reset();
    // The striker is still in the flight of its contact, its capsule off: only a return
    // brings it down onto its trampoline.
    if (sendStrikerBack && striker && striker->isHit) striker->goBack();
}

Routine BaseCharacter::checkName(std::string strikerPart, Handle<BaseCharacter> striker,
                                 Vec3 point) {
    isDetect = true;
    while (!(anotherBC && anotherBC->isDetect))
        co_await NextFrame();
    pendingResolution_ = 0;
    pendingStriker_.Reset();

    int a = StrikingStrength(strikerPart);
    const int m = myDamage;
    const bool tie = a == m;
    bool hurt = false;
    if (a < m) {
        if (striker) striker->changeColorBody(strikerPart.substr(1));
    } else if (a > m) {
        if (m == 1) a = 2 * a;
        hp -= a;
        hurt = true;
    } else if (IsOpponent()) {
        a = 1;
        hp -= 1;
        hurt = true;
    }
    if (hurt) {
        const Vec3 euler = hitVelocity * 10;
        const Vec3 tieScale{1.5f, 1.5f, 1.5f};
        SpawnBlood(blood, point, euler);
        SpawnBlood(blood2, point, euler, tie ? &tieScale : nullptr);
        if (SceneObject* text = shotText.Get()) {
            text->SetActive(true);
            text->GetTransform().SetPosition(point);
            if (Shottext* s = text->GetComponent<Shottext>()) s->textChange(a);
            if (WorldText* label = text->GetComponentInChildren<WorldText>(true))
                label->color = IsOpponent() ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
        }
    }
    // A fight ends once. When both fall below 1 in one exchange (an unnumbered part strikes
    // with 1 but counts 0 for its owner), the knock-out resolved first stands: its survivor is
    // already in its end sequence and this one's own knock-out is ignored.
    const bool strikerDown = striker && striker->isRagdoll;
    if (hp < 1 && !strikerDown) {
        clearAllTweens();
        const Vec3 big{3, 3, 3};
        SpawnBlood(blood, point, {90, 0, 0}, &big);
        goRagdoll();
        if (striker) striker->gameend();
    } else {
        CancelInvoke("GoBackSpecialCheker");
        if (striker) striker->goBack();
    }
    SettleWinCredit();
}

void BaseCharacter::changeColorBody(const std::string& name) {
    SkinnedMeshRenderer* body = SMeshRenderer.Get();
    if (!body) return;
    // Copied into the fighter's kept list and back: a blow allocates nothing.
    body->CopyMaterialsTo(byteMaterial);
    const int slot = HitSlot(name);
    if (slot >= 0) {
        if (MaterialRef hit = MaterialAt(2)) {
            if (name == "HEAD" && isNinjaSkin) {
                if (MeshRenderer* head = ninjaHead.Get()) {
                    ninjaHeadSlots_.assign(static_cast<size_t>(head->MaterialCount()), nullptr);
                    WriteSlots(ninjaHeadSlots_, {0, 1}, hit, "The ninja head");
                    head->SetMaterials(ninjaHeadSlots_);
                    head->Flash(0);
                    head->Flash(1);
                }
                Log::Info("CHANGED MAT");
            } else {
                WriteSlots(byteMaterial, {slot}, hit, "The body renderer");
                body->Flash(slot);
            }
        }
    }
    body->SetMaterials(byteMaterial);
}
