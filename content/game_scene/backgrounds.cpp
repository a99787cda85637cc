#include "content/game_scene/backgrounds.h"

#include <string>

#include "content/game_scene/tuning.h"
#include "platform/physics/box_collider.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"

using namespace Platform;
using namespace GameTuning;

namespace {

void Box(Engine& e, SceneObject& parent, const char* name, Vec3 position, Vec3 size, Color c) {
    SceneObject& o = e.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.size = size;
        m.color = c;
    });
}

}  // namespace

void BuildBackgrounds(Engine& e, SceneParts& parts) {
    SceneObject& floor = e.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, kFloorY - 0.5f, 0});
    floor.AddComponentWith<BoxCollider>([](BoxCollider& c) { c.size = {80, 1, 40}; });

    int index = 0;
    for (const BackgroundLook& look : kBackgrounds) {
        SceneObject& back = e.CreateObject(std::string("Back") + look.name);
        Box(e, back, "Ground", {0, kFloorY - 0.5f, 10}, {120, 1, 60}, look.ground);
        // A row of props behind the arena, each set its own rhythm.
        for (int i = -4; i <= 4; ++i) {
            const float height = 2.0f + static_cast<float>((i * i + index * 3) % 5);
            Box(e, back, "Prop", {i * 6.0f, kFloorY + height / 2, 18.0f + (i % 2) * 4.0f},
                {2.5f, height, 2.5f}, look.props);
        }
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
