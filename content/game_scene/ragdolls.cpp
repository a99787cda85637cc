#include "content/game_scene/ragdolls.h"

#include <string>

#include "content/game_scene/ragdoll_limbs.h"
#include "content/game_scene/tuning.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

using namespace Platform;
using namespace GameTuning;

namespace {

struct BallLimits {
    float twist, swing;
};

class RagdollBuilder {
public:
    RagdollBuilder(SceneObject& root, RagdollLimbs& limbs) : limbs_(limbs) {
        rootBody_ = root.GetComponent<Rigidbody>();
    }

    // A part hanging from `to` by a ball joint at `anchor` (the part's local units); the twist
    // axis runs along the part (its +y).
    Rigidbody& Ball(SceneObject& part, Rigidbody& to, Vec3 anchor, float mass, BallLimits l) {
        Rigidbody& body = Body(part, mass);
        part.AddComponentWith<BallJoint>([&](BallJoint& j) {
            j.connectedBody = &to;
            j.anchor = anchor;
            j.axis = Vec3::Up();
            j.swingAxis = Vec3::Right();
            j.lowTwistLimit = -l.twist;
            j.highTwistLimit = l.twist;
            j.swing1Limit = l.swing;
            j.swing2Limit = l.swing;
        });
        return body;
    }

    // A part hanging from `to` by a hinge about its x axis at `anchor`.
    Rigidbody& Hinge(SceneObject& part, Rigidbody& to, Vec3 anchor, float mass, float range) {
        Rigidbody& body = Body(part, mass);
        part.AddComponentWith<HingeJoint>([&](HingeJoint& j) {
            j.connectedBody = &to;
            j.anchor = anchor;
            j.axis = Vec3::Right();
            j.useLimits = true;
            j.minLimit = -range;
            j.maxLimit = range;
        });
        return body;
    }

    // Shoulder and elbow, or hip and knee: the upper and the lower segment become bodies of
    // their own; the fist or foot joins the lower segment's body.
    void Limb(SceneObject& upperJoint, SceneObject& lowerJoint, const char* upperName,
              const char* lowerName, const char* endName, float upperLength, float lowerLength,
              BallLimits socket, float bend) {
        SceneObject& upper = Child(upperJoint, upperName);
        SceneObject& lower = Child(lowerJoint, lowerName);
        if (Transform* end = lowerJoint.GetTransform().Find(endName))
            end->SetParent(&lower.GetTransform());
        Rigidbody& u =
            Ball(upper, *rootBody_, {0, -upperLength / 2, 0}, kRagdollUpperLimbMass, socket);
        Hinge(lower, u, {0, -lowerLength / 2, 0}, kRagdollLowerLimbMass, bend);
    }

    Rigidbody& RootBody() { return *rootBody_; }

private:
    static SceneObject& Child(SceneObject& parent, const char* name) {
        return parent.GetTransform().Find(name)->GetObject();
    }

    Rigidbody& Body(SceneObject& part, float mass) {
        limbs_.parts.push_back(
            {&part, part.GetTransform().LocalPosition(), part.GetTransform().LocalRotation()});
        return part.AddComponentWith<Rigidbody>([&](Rigidbody& rb) {
            rb.mass = mass;
            rb.drag = kRagdollDrag;
            rb.angularDrag = kRagdollAngularDrag;
        });
    }

    RagdollLimbs& limbs_;
    Rigidbody* rootBody_ = nullptr;
};

void BuildRagdoll(Engine& e, FighterParts& f, const std::string& name, const MaterialRef& look) {
    SceneObject& root = e.CreateObject(name);
    root.AddComponentWith<Rigidbody>([](Rigidbody& rb) {
        rb.mass = kRagdollMass;
        rb.drag = kRagdollDrag;
        rb.angularDrag = kRagdollAngularDrag;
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

    // The torso and the pelvis stay on the root's body; the head and the limb segments hang
    // from it. The posed joint objects (the knock-out's ragdollRotate) carry no body: they are
    // the frames the segments rest in, so a copied pose places the segments before they join.
    auto& limbs = root.AddComponent<RagdollLimbs>();
    limbs.root = root.GetComponent<Rigidbody>();
    RagdollBuilder b(root, limbs);
    const float neck = kTorsoCenter.y + kTorsoSize.y / 2 - kHeadHeight;
    b.Ball(*f.ragdollBody.head, b.RootBody(), {0, neck, 0}, kRagdollHeadMass,
           {kRagdollNeckTwist, kRagdollNeckSwing});
    // Pose-field order of the joints: LS, RS, LA, RA, LL, RL, LDL, RDL.
    const auto& j = f.ragdollBody.joints;
    const BallLimits shoulder{kRagdollShoulderTwist, kRagdollShoulderSwing};
    const BallLimits hip{kRagdollHipTwist, kRagdollHipSwing};
    b.Limb(*j[0], *j[2], "LS", "LA", "LDA", kUpperArmSize.y, kForearmSize.y, shoulder,
           kRagdollElbowRange);
    b.Limb(*j[1], *j[3], "RS", "RA", "RDA", kUpperArmSize.y, kForearmSize.y, shoulder,
           kRagdollElbowRange);
    b.Limb(*j[4], *j[6], "LL", "LDL", "LDDL", kThighSize.y, kShinSize.y, hip, kRagdollKneeRange);
    b.Limb(*j[5], *j[7], "RL", "RDL", "RDDL", kThighSize.y, kShinSize.y, hip, kRagdollKneeRange);
    root.SetActive(false);
}

}  // namespace

void BuildRagdolls(Engine& e, SceneParts& parts) {
    BuildRagdoll(e, parts.player, "RagdollPlayer", parts.materials.player[0]);
    BuildRagdoll(e, parts.opponent, "RagdollII", parts.materials.opponent[0]);
}
