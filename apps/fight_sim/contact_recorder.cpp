/*
 * Keeps a queue of touched part pairs. A fixed update arms the recorder while the fighter is not
 * hit, the first matching collision after that adds one pair and disarms it, and Take empties the
 * queue.
 */
#include "apps/fight_sim/contact_recorder.h"

#include "game/fight/base_character.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

using namespace Platform;

std::vector<ContactRecorder::Exchange> ContactRecorder::Take() {
    std::vector<Exchange> out;
    out.swap(pending_);
    return out;
}

void ContactRecorder::FixedUpdate() {
    if (const BaseCharacter* c = fighter.Get(); c && !c->isHit) armed_ = true;
}

void ContactRecorder::OnCollisionEnter(const Collision& collision) {
    const BaseCharacter* c = fighter.Get();
    if (!c || !armed_ || !collision.object || collision.contacts.empty()) return;
    // Returning before the disarm means a touch with another root does not use up the flight's
    // record.
    if (collision.object->GetTransform().Root().GetObject().Name() != c->nameHip) return;
    const ContactPoint& first = collision.contacts.front();
    pending_.push_back({first.thisCollider ? first.thisCollider->Name() : std::string(),
                        first.otherCollider ? first.otherCollider->Name() : std::string()});
    lastPart_ = pending_.back().ownPart;
    armed_ = false;
}
