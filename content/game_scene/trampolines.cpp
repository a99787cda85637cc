#include "content/game_scene/trampolines.h"

#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"
#include "game/fight/trampoline.h"
#include "platform/physics/box_collider.h"
#include "platform/render/primitive_mesh.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;

namespace {

// A shape of a fixed colour under `parent`; capsules lie along `axis` (0 x, 1 y, 2 z).
SceneObject& Shape(Engine& e, SceneObject& parent, const char* name, PrimitiveShape shape, Vec3 at,
                   Vec3 size, Color color, int axis = 1) {
    SceneObject& o = e.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    if (axis == 0) o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    if (axis == 2) o.GetTransform().SetLocalEulerAngles({90, 0, 0});
    o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.shape = shape;
        m.size = size;
        m.color = color;
    });
    return o;
}

// The looks of a bed, none of them colliding: the dark mat, a padded rim of alternating
// stripes round it, the springs under the front pad, the steel frame and legs down to the
// floor. Few meshes: a software rasteriser pays for each.
void BuildBedLook(Engine& e, SceneObject& t, float centreX, float width) {
    const float depth = kTrampolineSize.z;
    const float top = kTrampolineSize.y / 2;
    const float pad = kPadThickness;
    const float padY = top - pad * 0.3f;
    Shape(e, t, "Bed", PrimitiveShape::Box, {centreX, top - 0.05f, 0},
          {width - pad, 0.1f, depth - pad}, kTrampolineBed);
    // The front pad in three stripes (the round ends of neighbours overlap into one tube), one
    // tube each at the back and the sides.
    const float front = -(depth - pad) / 2, back = (depth - pad) / 2;
    const float stripe = (width - pad) / 3;
    for (int i = 0; i < 3; ++i) {
        const float x = centreX - (width - pad) / 2 + stripe * (static_cast<float>(i) + 0.5f);
        Shape(e, t, "Pad", PrimitiveShape::Capsule, {x, padY, front}, {pad, stripe + pad, pad},
              i == 1 ? kPadStripe : kPadColor, 0);
    }
    Shape(e, t, "Pad", PrimitiveShape::Capsule, {centreX, padY, back}, {pad, width, pad}, kPadColor,
          0);
    for (float end : {-1.0f, 1.0f})
        Shape(e, t, "Pad", PrimitiveShape::Capsule, {centreX + end * (width - pad) / 2, padY, 0},
              {pad, depth, pad}, kPadStripe, 2);
    // The steel frame under the front pad, the springs slanting from it up to the mat.
    const float frameY = top - pad - 0.16f;
    Shape(e, t, "Frame", PrimitiveShape::Box, {centreX, frameY, front},
          {0.12f, width - pad * 0.5f, 0.12f}, kLegColor, 0);
    const float springGap = (width - pad * 2) / kSpringsPerSide;
    for (int i = 0; i < kSpringsPerSide; ++i) {
        const float x =
            centreX - (width - pad * 2) / 2 + springGap * (static_cast<float>(i) + 0.5f);
        SceneObject& spring =
            Shape(e, t, "Spring", PrimitiveShape::Capsule, {x, frameY + 0.09f, -depth / 2 + 0.34f},
                  {0.055f, 0.3f, 0.055f}, kSpringColor);
        spring.GetTransform().SetLocalEulerAngles({-55, 0, 0});
    }
    // Legs at the corners down to the floor, the front ones joined by a rail near the ground.
    const float legTop = frameY;
    const float legLength = legTop - (kFloorY - t.GetTransform().Position().y);
    for (float endX : {-1.0f, 1.0f})
        for (float z : {front, back}) {
            Shape(e, t, "Leg", PrimitiveShape::Box,
                  {centreX + endX * (width / 2 - pad), legTop - legLength / 2, z},
                  {kLegThickness, legLength, kLegThickness}, kLegColor);
        }
    Shape(e, t, "Rail", PrimitiveShape::Box, {centreX, legTop - legLength * 0.75f, front},
          {kLegThickness * 0.8f, width - pad * 2, kLegThickness * 0.8f}, kLegColor, 0);
}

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
    BuildBedLook(e, t, centreX, width);
    return t;
}

// A root of its own: a contact with a trampoline's child would count as a landing.
void BuildWall(Engine& e, float side) {
    SceneObject& w = e.CreateObject("ArenaWall");
    const float bottom = kFloorY;
    w.GetTransform().SetPosition(
        {side * (kBedOuterX + kWallThickness / 2), bottom + kWallHeight / 2, 0});
    const Vec3 size{kWallThickness, kWallHeight, kTrampolineSize.z};
    // Unseen: the beds' rims show where the arena ends.
    w.AddComponentWith<BoxCollider>([&](BoxCollider& c) { c.size = size; });
}

}  // namespace

void BuildTrampolines(Engine& e, SceneParts& parts) {
    parts.trampolines.push_back(&BuildTrampoline(e, "TrampolinePlayer", -1));
    parts.trampolines.push_back(&BuildTrampoline(e, "TrampolineII", 1));
    BuildWall(e, -1);
    BuildWall(e, 1);
}
