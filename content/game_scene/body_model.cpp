#include "content/game_scene/body_model.h"

#include <utility>

#include "content/game_scene/tuning.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/primitive_mesh.h"

using namespace Platform;
using namespace GameTuning;

namespace {

struct PartName {
    const char* part;  // name in the hit-mark table
    int strength;
};

class Builder {
public:
    Builder(Engine& e, const BodyOptions& o, BodyModel& body) : e_(e), o_(o), body_(body) {}

    SceneObject& Joint(const char* name, SceneObject& parent, Vec3 position) {
        SceneObject& j = e_.CreateObject(name, &parent);
        j.GetTransform().SetLocalPosition(position);
        return j;
    }

    // A part centred `offset` from its joint, as a box (size) or a ball (radius in size.x).
    SceneObject& Part(PartName limb, SceneObject& joint, Vec3 offset, Vec3 size, bool ball) {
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
        Mesh(p, ball ? PrimitiveShape::Sphere : PrimitiveShape::Box,
             ball ? Vec3{size.x * 2, size.x * 2, size.x * 2} : size, BodySlotOf(limb.part));
        return p;
    }

    void Mesh(SceneObject& o, PrimitiveShape shape, Vec3 size, int slot) {
        o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
            m.shape = shape;
            m.size = size;
            m.renderer = body_.renderer;
            m.materialSlot = slot;
        });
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

        SceneObject& j1 = Joint((prefix + jointNames[arm ? 0 : 1][0]).c_str(), model,
                                {root.x * side, root.y, root.z});
        Part({n[0], kUpperLimbStrength}, j1, {0, upper.y / 2, 0}, upper, false);
        SceneObject& j2 = Joint((prefix + jointNames[arm ? 0 : 1][1]).c_str(), j1, {0, upper.y, 0});
        Part({n[1], kLowerLimbStrength}, j2, {0, lower.y / 2, 0}, lower, false);
        SceneObject& end =
            arm ? Part({n[2], kEndStrength}, j2, {0, lower.y + kFistRadius, 0}, {kFistRadius, 0, 0},
                       true)
                : Part({n[2], kEndStrength}, j2, {0, lower.y + kFootSize.y / 2, kFootSize.z / 4},
                       kFootSize, false);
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
        SceneObject& torso = engine.CreateObject("Torso", body.model);
        torso.GetTransform().SetLocalPosition(kTorsoCenter);
        b.Mesh(torso, PrimitiveShape::Box, kTorsoSize, BodySlotOf("SPINE"));
    }
    body.head = &b.Part({"HEAD", kHeadStrength}, *body.model, {0, kHeadHeight, 0},
                        {kHeadRadius, 0, 0}, true);
    b.Part({"SPINE", kPelvisStrength}, *body.model, {0, kPelvisY, 0}, kPelvisSize, false);
    b.Limb(true, -1);
    b.Limb(true, 1);
    b.Limb(false, -1);
    b.Limb(false, 1);
    return body;
}
