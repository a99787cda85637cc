#include "content/game_scene/ragdolls.h"

#include <string>

#include "content/game_scene/tuning.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

using namespace Platform;
using namespace GameTuning;

namespace {

void BuildRagdoll(Engine& e, FighterParts& f, const std::string& name, const MaterialRef& look) {
    SceneObject& root = e.CreateObject(name);
    root.AddComponentWith<Rigidbody>([](Rigidbody& rb) {
        rb.mass = kRagdollMass;
        rb.drag = kRagdollDrag;
    });
    root.AddComponentWith<BoxCollider>([](BoxCollider& c) {
        c.size = kTorsoSize;
        c.center = kTorsoCenter;
    });
    BodyOptions body;
    body.plainColliders = true;
    body.slots = std::vector<MaterialRef>(14, look);
    f.ragdoll = &root;
    f.ragdollBody = BuildBody(e, root, body);
    root.SetActive(false);
}

}  // namespace

void BuildRagdolls(Engine& e, SceneParts& parts) {
    BuildRagdoll(e, parts.player, "RagdollPlayer", parts.materials.player[0]);
    BuildRagdoll(e, parts.opponent, "RagdollII", parts.materials.opponent[0]);
}
