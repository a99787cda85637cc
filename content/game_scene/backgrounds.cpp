#include "content/game_scene/backgrounds.h"

#include <iterator>
#include <string>

#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"
#include "platform/physics/box_collider.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;

static_assert(std::size(kBackdrops) == std::size(kBackgrounds), "a look for every backdrop");

namespace {

// Everything of a backdrop is drawn only: the floor's collider is shared by all of them.
class Backdrop {
public:
    Backdrop(Engine& e, SceneObject& root) : e_(e), root_(root) {}

    // A shape of one colour, squashed by `scale`, turned by `turn` (Euler degrees).
    SceneObject& Shape(PrimitiveShape shape, Vec3 at, Vec3 size, Color color,
                       Vec3 scale = Vec3::One(), Vec3 turn = {}) {
        SceneObject& o = e_.CreateObject("Prop", &root_);
        o.GetTransform().SetLocalPosition(at);
        o.GetTransform().SetLocalEulerAngles(turn);
        o.GetTransform().SetLocalScale(scale);
        o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
            m.shape = shape;
            m.size = size;
            m.color = color;
        });
        return o;
    }
    // The ground, far beyond the fog on every side.
    void Ground(Color color) {
        Box({0, kFloorY - 0.5f, 0}, {kGroundSize, 1, kGroundSize}, color).SetName("Ground");
    }
    SceneObject& Box(Vec3 at, Vec3 size, Color color) {
        return Shape(PrimitiveShape::Box, at, size, color);
    }
    // A ball of `radius` squashed into an ellipsoid of half-extents radius × scale.
    SceneObject& Blob(Vec3 at, float radius, Vec3 scale, Color color) {
        return Shape(PrimitiveShape::Sphere, at, Vec3::One() * (radius * 2), color, scale);
    }

    // Rounded hills whose tops rise out of the ground, `count` in a row across the view at depth
    // `z`, a little more of them on the right, where the fight view turns. Few and broad: a
    // software rasteriser pays for every pixel of each, hidden or not.
    void Hills(int count, float z, float radius, float height, float spacing, Color color,
               int phase) {
        for (int k = 0; k < count; ++k) {
            const int i = k - (count - 1) / 2;
            const float wobble = static_cast<float>((i * 7 + phase * 3 + 20) % 5) * 0.2f;
            const float r = radius * (1.4f + wobble * 0.5f);
            Blob({i * spacing * 2 + phase * spacing * 0.37f, kFloorY, z + wobble * 6}, r,
                 {1, height * (0.8f + wobble) / r, 0.35f}, color);
        }
    }

    // Puffy clouds high over the arena: three or four balls each.
    void Clouds(Color color, int phase) {
        for (int i = 0; i < 3; ++i) {
            const float x = -26.0f + static_cast<float>(i) * 24 + phase * 5.0f;
            const float y = 13.0f + static_cast<float>((i * 5 + phase) % 4) * 2.5f;
            const float z = 34.0f + static_cast<float>((i * 3 + phase) % 3) * 6;
            const float s = 1.0f + static_cast<float>((i + phase) % 3) * 0.3f;
            Blob({x, y, z}, 2.4f * s, {1.3f, 0.75f, 0.6f}, color);
            Blob({x - 2.6f * s, y - 0.7f * s, z}, 1.8f * s, {1.2f, 0.7f, 0.6f}, color);
            Blob({x + 2.7f * s, y - 0.5f * s, z}, 1.9f * s, {1.2f, 0.72f, 0.6f}, color);
        }
    }

private:
    Engine& e_;
    SceneObject& root_;
};

// Each backdrop in the order that spares the software rasteriser most: what is drawn first
// hides what lies behind it, so the ground comes before the hills whose lower halves it covers
// (the beds, built before the backdrops, come first of all).

// A tatami stage on a lawn, red gates before green hills, a warm sun.
void Dojo(Backdrop& b, const BackgroundLook& look, const BackdropLook& more) {
    b.Ground(look.ground);
    // The stage under the beds: a wooden deck, one field of mats on it, dark seams between
    // the mats (thin, so they cost little to draw).
    const Vec3 deck = kDojoDeck, mats{deck.x - 0.8f, 0.02f, deck.z - 0.8f};
    const float deckY = kFloorY + kDojoDeckHeight / 2, matsY = kFloorY + kDojoDeckHeight + 0.01f;
    b.Box({0, deckY, kDojoDeckZ}, {deck.x, kDojoDeckHeight, deck.z}, kDojoWood);
    b.Box({0, matsY, kDojoDeckZ}, mats, kDojoMat);
    for (int i = 1; i < 4; ++i)
        b.Box({-mats.x / 2 + mats.x * static_cast<float>(i) / 4, matsY + 0.01f, kDojoDeckZ},
              {0.07f, 0.02f, mats.z}, kDojoSeam);
    b.Box({0, matsY + 0.01f, kDojoDeckZ}, {mats.x, 0.02f, 0.07f}, kDojoSeam);
    const Color dark{look.props.r * 0.45f, look.props.g * 0.45f, look.props.b * 0.45f, 1};
    for (float x : {-16.0f, 15.0f}) {
        const float z = 20;
        for (float post : {-2.6f, 2.6f})
            b.Shape(PrimitiveShape::Capsule, {x + post, kFloorY + 3.5f, z}, {0.7f, 7.2f, 0.7f},
                    look.props);
        b.Box({x, kFloorY + 7.3f, z}, {8.4f, 0.7f, 1.0f}, dark);
        b.Box({x, kFloorY + 6.1f, z}, {6.6f, 0.45f, 0.6f}, look.props);
    }
    b.Hills(5, 34, 9, 4.5f, 11, more.nearHills, 1);
    b.Hills(4, 52, 16, 9, 20, more.farHills, 0);
    b.Clouds(more.clouds, 0);
    b.Blob({-12, 19, 30}, 3.5f, Vec3::One(), more.accent);
}

// A blue sea out to the horizon behind the sand, palms and far dunes.
void Beach(Backdrop& b, const BackgroundLook& look, const BackdropLook& more) {
    b.Box({0, kFloorY + 0.1f, 24 + 200}, {kGroundSize, 0.05f, 400}, more.farHills);
    b.Ground(look.ground);
    const Color trunk{0.55f, 0.38f, 0.22f, 1};
    const float palms[][2] = {{-13, 17}, {-20, 26}, {12, 15}, {21, 24}};
    for (const auto& p : palms) {
        const float lean = p[0] < 0 ? -12.0f : 12.0f;
        const float topX = p[0] - lean * 0.055f;
        for (int leaf = 0; leaf < 5; ++leaf) {
            const float turn = static_cast<float>(leaf) * 72;
            b.Shape(PrimitiveShape::Sphere, {topX, kFloorY + 6.7f, p[1]}, Vec3::One() * 4.2f,
                    look.props, {1, 0.16f, 0.32f}, {0, turn, -18});
        }
        b.Shape(PrimitiveShape::Capsule, {p[0], kFloorY + 3.2f, p[1]}, {0.55f, 7, 0.55f}, trunk,
                Vec3::One(), {0, 0, lean});
    }
    b.Hills(5, 22, 5, 1.6f, 13, more.nearHills, 3);
    b.Hills(4, 70, 18, 7, 24, {more.farHills.r * 0.8f, more.farHills.g * 0.9f, 0.7f, 1}, 2);
    b.Clouds(more.clouds, 1);
    b.Blob({14, 18, 34}, 3.2f, Vec3::One(), more.accent);
}

// A sleeping town under the moon: dark hills, roofs with lit windows.
void Night(Backdrop& b, const BackgroundLook& look, const BackdropLook& more) {
    b.Ground(look.ground);
    // A street between the arena's pavement and the houses, its middle line dashed.
    b.Box({0, kFloorY + 0.01f, kNightRoadZ}, {kNightRoadLength, 0.02f, kNightRoadWidth},
          kNightRoad);
    for (int i = -3; i <= 3; ++i)
        b.Box({static_cast<float>(i) * 6.5f, kFloorY + 0.03f, kNightRoadZ}, {2.4f, 0.02f, 0.22f},
              kNightRoadLine);
    for (int i = -6; i <= 6; ++i) {
        if (i == 0) continue;
        const float height = 4.0f + static_cast<float>((i * i * 3 + 7) % 7);
        const float width = 3.2f + static_cast<float>((i * 5 + 9) % 3);
        const float x = static_cast<float>(i) * 6.2f;
        const float z = 17.0f + static_cast<float>((i * 7 + 21) % 3) * 2.5f;
        for (int row = 0; row < 3; ++row)
            for (float col : {-0.25f, 0.25f}) {
                if ((i + row + (col > 0 ? 1 : 0)) % 3 == 0) continue;  // some windows are dark
                b.Box({x + col * width, kFloorY + height * (0.35f + 0.2f * row), z - 1.52f},
                      {0.7f, 0.8f, 0.05f}, look.props);
            }
        b.Box({x, kFloorY + height / 2, z}, {width, height, 3}, more.nearHills);
    }
    b.Hills(4, 44, 14, 8, 18, more.farHills, 4);
    b.Clouds(more.clouds, 2);
    b.Blob({10, 15, 28}, 2.6f, Vec3::One(), more.accent);
}

}  // namespace

void BuildBackgrounds(Engine& e, SceneParts& parts) {
    SceneObject& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, kFloorY - 0.5f, 0});
    floor.AddComponentWith<BoxCollider>([](BoxCollider& c) { c.size = {80, 1, 40}; });

    int index = 0;
    for (const BackgroundLook& look : kBackgrounds) {
        SceneObject& back = e.CreateObject(std::string("Back") + look.name);
        Backdrop b(e, back);
        const BackdropLook& more = kBackdrops[index];
        if (index == 0) Dojo(b, look, more);
        if (index == 1) Beach(b, look, more);
        if (index == 2) Night(b, look, more);
        back.SetActive(index == 0);
        parts.backs.push_back(&back);
        ++index;
    }

    RenderSettings& render = e.System<RenderSettings>();
    render.fog = true;
    render.fogStartDistance = kFogStart;
    render.skybox = parts.materials.skies[0];
    render.fogColor = kBackgrounds[0].fog;
    render.fogEndDistance = kBackgrounds[0].fogEnd;
}
