#include "content/game_scene/body_model.h"

#include <cmath>
#include <utility>

#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/primitive_mesh.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;

namespace {

struct PartName {
    const char* part;  // name in the hit-mark table
    int strength;
};

// How a part is drawn: a shape of its own size, independent of the collider's, and optionally a
// child object of its own (turned or squashed) when the part's object carries the collider.
struct Look {
    PrimitiveShape shape;
    Vec3 size;
    const char* child = nullptr;  // the child's name; none: the mesh sits on the part itself
    Vec3 scale = Vec3::One();
    Vec3 turn = Vec3::Zero();  // the child's local Euler angles
};

Look Capsule(float diameter, float length) {
    // The round ends centred on the joints at both ends of the segment, so that two segments
    // meet in one ball whatever the bend.
    return {PrimitiveShape::Capsule, {diameter, length + diameter, diameter}};
}

Look Ball(float radius) {
    return {PrimitiveShape::Sphere, Vec3::One() * (radius * 2)};
}

class Builder {
public:
    Builder(Engine& e, const BodyOptions& o, BodyModel& body) : e_(e), o_(o), body_(body) {}

    SceneObject& Joint(const char* name, SceneObject& parent, Vec3 position) {
        SceneObject& j = e_.CreateObject(name, &parent);
        j.GetTransform().SetLocalPosition(position);
        return j;
    }

    // A part centred `offset` from its joint, its collider a box (size) or a ball (radius in
    // size.x), drawn as `look`.
    SceneObject& Part(PartName limb, SceneObject& joint, Vec3 offset, Vec3 size, bool ball,
                      const Look& look) {
        std::string name = limb.part;
        if (o_.strengthColliders) name = std::to_string(limb.strength) + name;
        SceneObject& p = e_.CreateObject(name, &joint);
        p.GetTransform().SetLocalPosition(offset);
        if (o_.strengthColliders || o_.plainColliders) {
            if (ball)
                p.AddComponentWith<SphereCollider>([&](SphereCollider& c) { c.radius = size.x; });
            else
                p.AddComponentWith<BoxCollider>([&](BoxCollider& c) { c.size = size; });
        }
        Draw(p, look, BodySlotOf(limb.part));
        return p;
    }

    // The look on `o`, or on a child of it: the child, not the collider's object, is scaled.
    SceneObject& Draw(SceneObject& o, const Look& look, int slot, Vec3 at = {}) {
        SceneObject* target = &o;
        if (look.child) {
            target = &e_.CreateObject(look.child, &o);
            target->GetTransform().SetLocalPosition(at);
            target->GetTransform().SetLocalEulerAngles(look.turn);
            target->GetTransform().SetLocalScale(look.scale);
        }
        Mesh(*target, look.shape, look.size, slot);
        return *target;
    }

    void Mesh(SceneObject& o, PrimitiveShape shape, Vec3 size, int slot) {
        o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
            m.shape = shape;
            m.size = size;
            m.renderer = body_.renderer;
            m.materialSlot = slot;
        });
    }

    // A ball of a fixed colour (the eyes), not marked by hits.
    void Dot(SceneObject& parent, const char* name, Vec3 at, float diameter, Color color) {
        SceneObject& o = e_.CreateObject(name, &parent);
        o.GetTransform().SetLocalPosition(at);
        o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
            m.shape = PrimitiveShape::Sphere;
            m.size = Vec3::One() * diameter;
            m.color = color;
        });
    }

    // Two dark eyes on the face (the body looks along its +z).
    void Eyes(SceneObject& head) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * kEyeApart;
            const float forward =
                std::sqrt(kHeadLookRadius * kHeadLookRadius - x * x - kEyeLift * kEyeLift);
            Dot(head, "Eye", {x, kEyeLift, forward - kEyeSize * 0.25f}, kEyeSize, kPupil);
        }
    }

    // Shoulder, elbow and fist, or hip, knee and foot; `side` is -1 on the left.
    void Limb(bool arm, float side) {
        const bool left = side < 0;
        SceneObject& model = *body_.model;
        const Vec3 root = arm ? kShoulderPosition : kHipPosition;
        const Vec3 upper = arm ? kUpperArmSize : kThighSize;
        const Vec3 lower = arm ? kForearmSize : kShinSize;
        const char* names[2][3] = {{"LS", "LA", "LDA"}, {"LL", "LDL", "LDDL"}};
        const char* rnames[2][3] = {{"RS", "RA", "RDA"}, {"RL", "RDL", "RDDL"}};
        const char* const* n = left ? names[arm ? 0 : 1] : rnames[arm ? 0 : 1];
        const char* jointNames[2][2] = {{"Shoulder", "Elbow"}, {"Hip", "Knee"}};
        const std::string prefix = left ? "Left" : "Right";
        const Vec3 rootAt{root.x * side, root.y, root.z};

        // The shoulder's ball rounds the arm into the trunk; it rides on the trunk (a ragdoll's
        // joint objects stay where they were built). The pelvis covers the hips.
        if (arm)
            Draw(model, {PrimitiveShape::Sphere, Vec3::One() * kShoulderBall, "ShoulderBall"},
                 BodySlotOf(n[0]), rootAt);
        SceneObject& j1 = Joint((prefix + jointNames[arm ? 0 : 1][0]).c_str(), model, rootAt);
        Part({n[0], kUpperLimbStrength}, j1, {0, upper.y / 2, 0}, upper, false,
             Capsule(arm ? kUpperArmLook : kThighLook, upper.y));
        SceneObject& j2 = Joint((prefix + jointNames[arm ? 0 : 1][1]).c_str(), j1, {0, upper.y, 0});
        Part({n[1], kLowerLimbStrength}, j2, {0, lower.y / 2, 0}, lower, false,
             Capsule(arm ? kForearmLook : kShinLook, lower.y));
        // The shoe runs along the foot (+z), its sole squashed along the leg.
        const Look shoe{PrimitiveShape::Capsule,
                        {kShoeWidth, kShoeLength, kShoeWidth},
                        "Shoe",
                        {1, 1, 0.72f},
                        {90, 0, 0}};
        SceneObject& end =
            arm ? Part({n[2], kEndStrength}, j2, {0, lower.y + kFistRadius, 0}, {kFistRadius, 0, 0},
                       true, Ball(kFistLookRadius))
                : Part({n[2], kEndStrength}, j2, {0, lower.y + kFootSize.y / 2, kFootSize.z / 4},
                       kFootSize, false, shoe);
        body_.fists.push_back(&end);
        // Pose-field order: LS, RS, LA, RA, LL, RL, LDL, RDL.
        const int base = arm ? 0 : 4;
        body_.joints[base + (left ? 0 : 1)] = &j1;
        body_.joints[base + 2 + (left ? 0 : 1)] = &j2;
    }

private:
    Engine& e_;
    const BodyOptions& o_;
    BodyModel& body_;
};

}  // namespace

int BodySlotOf(const std::string& part) {
    static const std::pair<const char*, int> kSlots[] = {
        {"HEAD", 0},  {"LA", 1},   {"LDA", 2}, {"SPINE", 3}, {"layer", 3}, {"ICharacter", 3},
        {"LDDL", 4},  {"LDL", 5},  {"LL", 6},  {"LS", 7},    {"RA", 8},    {"RDA", 9},
        {"RDDL", 10}, {"RDL", 11}, {"RL", 12}, {"RS", 13}};
    for (const auto& [name, slot] : kSlots)
        if (part == name) return slot;
    return -1;
}

BodyModel BuildBody(Engine& engine, SceneObject& parent, const BodyOptions& options) {
    BodyModel body;
    body.model = &engine.CreateObject(options.modelName, &parent);
    body.renderer = &body.model->AddComponent<SkinnedMeshRenderer>();
    body.renderer->SetMaterials(options.slots);
    body.renderer->outline = true;
    Builder b(engine, options, body);

    if (options.torsoMesh) {
        // A rounded trunk, flattened front to back.
        SceneObject& torso = engine.CreateObject("Torso", body.model);
        torso.GetTransform().SetLocalPosition(kTorsoCenter);
        torso.GetTransform().SetLocalScale({1, 1, kTorsoDepth / kTorsoWidth});
        b.Mesh(torso, PrimitiveShape::Capsule, {kTorsoWidth, kTorsoHeight, kTorsoWidth},
               BodySlotOf("SPINE"));
    }
    body.head = &b.Part({"HEAD", kHeadStrength}, *body.model, {0, kHeadHeight, 0},
                        {kHeadRadius, 0, 0}, true, Ball(kHeadLookRadius));
    b.Eyes(*body.head);
    SceneObject& pelvis =
        b.Part({"SPINE", kPelvisStrength}, *body.model, {0, kPelvisY, 0}, kPelvisSize, false,
               {PrimitiveShape::Sphere, Vec3::One(), "PelvisLook", kPelvisLook});
    // A dark belt where trunk and pelvis meet: the fighter's waist.
    SceneObject& belt = engine.CreateObject("Belt", &pelvis);
    belt.GetTransform().SetLocalPosition({0, kBeltLift, 0});
    belt.GetTransform().SetLocalScale(kBeltLook);
    belt.AddComponentWith<PrimitiveMesh>([](PrimitiveMesh& m) {
        m.shape = PrimitiveShape::Sphere;
        m.color = kBeltColor;
    });
    b.Limb(true, -1);
    b.Limb(true, 1);
    b.Limb(false, -1);
    b.Limb(false, 1);
    return body;
}

namespace {
struct PartWords {
    const char* part;  // the collider's name without its digit
    const char* words;
};
// Head to feet, left before right; "" is the fighter's root, its trunk.
constexpr PartWords kPartWords[] = {
    {"HEAD", "head"},          {"", "torso"},
    {"SPINE", "pelvis"},       {"LS", "left upper arm"},
    {"RS", "right upper arm"}, {"LA", "left forearm"},
    {"RA", "right forearm"},   {"LDA", "left fist"},
    {"RDA", "right fist"},     {"LL", "left thigh"},
    {"RL", "right thigh"},     {"LDL", "left shin"},
    {"RDL", "right shin"},     {"LDDL", "left foot"},
    {"RDDL", "right foot"},
};
}  // namespace

std::string BodyPartLabel(std::string_view name) {
    if (name == "Player" || name == "IICharacter") return "torso";
    const std::string_view part =
        !name.empty() && name[0] >= '0' && name[0] <= '9' ? name.substr(1) : name;
    for (const PartWords& w : kPartWords)
        if (*w.part && part == w.part) return w.words;
    return std::string(name);
}

const std::vector<std::string>& BodyPartOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> out;
        for (const PartWords& w : kPartWords)
            out.emplace_back(w.part);
        return out;
    }();
    return order;
}
