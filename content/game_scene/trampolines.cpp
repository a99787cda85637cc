#include "content/game_scene/trampolines.h"

#include "content/game_scene/tuning.h"
#include "game/fight/trampoline.h"
#include "platform/physics/box_collider.h"
#include "platform/render/primitive_mesh.h"

using namespace Platform;
using namespace GameTuning;

namespace {

SceneObject& BuildTrampoline(Engine& e, const char* name, float side) {
    const TuningValues& tuning = e.System<SceneTuning>().values;
    SceneObject& t = e.CreateObject(name);
    t.GetTransform().SetPosition({side * kSideX, 0, 0});
    // Turned about z so that its up leans towards the centre.
    t.GetTransform().SetEulerAngles({0, 0, side * tuning.trampolineTilt});
    // The bed reaches from the middle of the arena to beyond the fighter's side.
    const float width = kBedOuterX - kBedInnerX;
    const float centreX = side * ((kBedOuterX + kBedInnerX) / 2 - kSideX);
    t.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
        c.size = {width, kTrampolineColliderDepth, kTrampolineSize.z};
        c.center = {centreX, (kTrampolineSize.y - kTrampolineColliderDepth) / 2, 0};
    });
    t.AddComponentWith<Trampoline>([&](Trampoline& tr) {
        tr.force = tuning.trampolineForce;
        tr.pivot = -side * tuning.trampolinePivot;
    });
    SceneObject& bed = e.CreateObject("Bed", &t);
    bed.GetTransform().SetLocalPosition({centreX, 0, 0});
    bed.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.size = {width, kTrampolineSize.y, kTrampolineSize.z};
        m.color = kTrampolineBed;
    });
    // The frame and legs are looks only.
    for (float end : {-1.0f, 1.0f}) {
        SceneObject& leg = e.CreateObject("Leg", &t);
        leg.GetTransform().SetLocalPosition({centreX + end * width * 0.45f, -0.6f, 0});
        leg.AddComponentWith<PrimitiveMesh>([](PrimitiveMesh& m) {
            m.size = {0.12f, 1.2f, 0.12f};
            m.color = kTrampolineFrame;
        });
    }
    return t;
}

// A root of its own: a contact with a trampoline's child would count as a landing.
void BuildWall(Engine& e, float side) {
    SceneObject& w = e.CreateObject("ArenaWall");
    const float bottom = kFloorY;
    w.GetTransform().SetPosition(
        {side * (kBedOuterX + kWallThickness / 2), bottom + kWallHeight / 2, 0});
    const Vec3 size{kWallThickness, kWallHeight, kTrampolineSize.z};
    w.AddComponentWith<BoxCollider>([&](BoxCollider& c) { c.size = size; });
    w.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.size = size;
        m.color = kTrampolineFrame;
    });
}

}  // namespace

void BuildTrampolines(Engine& e, SceneParts& parts) {
    parts.trampolines.push_back(&BuildTrampoline(e, "TrampolinePlayer", -1));
    parts.trampolines.push_back(&BuildTrampoline(e, "TrampolineII", 1));
    BuildWall(e, -1);
    BuildWall(e, 1);
}
