/*
 * On a contact, passes the name of this body's first touched collider to the check on the other
 * body's root, which logs it; without one nothing happens.
 */
#include "game/fight/check.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/scene/scene_object.h"

using namespace Platform;

void check::checkName(const std::string& name) {
    Log::Info(name);
}

void check::OnCollisionEnter(const Collision& collision) {
    if (!collision.object || collision.contacts.empty()) return;
    const Collider* own = collision.contacts.front().thisCollider;
    SceneObject& root = collision.object->GetTransform().Root().GetObject();
    if (check* other = root.GetComponent<check>(); other && own) other->checkName(own->Name());
}
