/*
 * Pins down the rules between renderers, the materials in their slots and the primitive meshes
 * that draw with them. Each case builds objects in its own engine, changes a renderer through its
 * setters and reads the effect back, either from the renderer itself or from a mesh that points at
 * it. Materials are shared by reference, so the cases compare them as pointers and see edits made
 * through another holder. Only the flash case runs frames, because flash times come from the
 * engine's clock.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

class RendererTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    MaterialRef normal = MakeMaterial("Body", Color::White());
    MaterialRef hit = MakeMaterial("Hit", Color::Red());
};

TEST_F(RendererTest, TheMaterialListIsReadAsACopyAndAssignedWhole) {
    auto& body = engine.CreateObject("Body").AddComponent<SkinnedMeshRenderer>();
    body.SetMaterials(std::vector<MaterialRef>(14, normal));

    std::vector<MaterialRef> working = body.Materials();
    working[3] = hit;
    EXPECT_EQ(body.GetMaterial(3), normal);  // the copy is not the list
    body.SetMaterials(working);
    EXPECT_EQ(body.GetMaterial(3), hit);
    EXPECT_EQ(body.MaterialCount(), 14);

    // Assigning a shorter list replaces the length too.
    body.SetMaterials({hit, hit});
    EXPECT_EQ(body.MaterialCount(), 2);
    // Two slots are left, so index 2 is one past the end; reading outside the list gives null at
    // either end.
    EXPECT_EQ(body.GetMaterial(2), nullptr);
    EXPECT_EQ(body.GetMaterial(-1), nullptr);
}

// A struck slot remembers when, in unscaled time, so a slow motion does not stretch the flash;
// a slot never struck (or beyond any slot list) reads as never.
TEST_F(RendererTest, AFlashIsTimedPerSlot) {
    auto& body = engine.CreateObject("Body").AddComponent<SkinnedMeshRenderer>();
    EXPECT_LT(body.FlashedAt(3), 0);
    engine.GetTime().SetTimeScale(0.5f);
    engine.RunFrames(3);
    body.Flash(3);
    EXPECT_DOUBLE_EQ(body.FlashedAt(3), engine.GetTime().UnscaledTimeSinceStart());
    // Three 0.02 s frames give 0.06 s unscaled, while at half scale the scaled clock would stand
    // at 0.03.
    EXPECT_NEAR(body.FlashedAt(3), 0.06, 1e-6);
    EXPECT_LT(body.FlashedAt(2), 0);
    for (int slot : {-1, 256}) {
        body.Flash(slot);
        EXPECT_LT(body.FlashedAt(slot), 0) << slot;
    }
}

TEST_F(RendererTest, MaterialsAreSharedAssets) {
    SceneObject& tmpl = engine.CreateTemplate("Ninja");
    tmpl.AddComponent<MeshRenderer>().SetMaterial(normal);
    auto& a = *engine.Instantiate(tmpl).GetComponent<MeshRenderer>();
    auto& b = *engine.Instantiate(tmpl).GetComponent<MeshRenderer>();
    // Written through the test's own reference: both instances show black because Instantiate
    // shares the template's material and does not clone it.
    normal->color = Color::Black();
    EXPECT_EQ(a.GetMaterial()->color, Color::Black());
    EXPECT_EQ(b.GetMaterial(), a.GetMaterial());
}

TEST_F(RendererTest, APrimitiveTakesItsColourFromItsRenderersSlot) {
    SceneObject& root = engine.CreateObject("Fighter");
    auto& body = root.AddComponent<SkinnedMeshRenderer>();
    body.SetMaterials({normal, normal});
    SceneObject& arm = engine.CreateObject("ARM", &root);
    auto& mesh = arm.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.shape = PrimitiveShape::Capsule;
        m.color = Color::Blue();
        m.renderer = &body;
        m.materialSlot = 1;
    });
    EXPECT_EQ(mesh.DrawColor(), Color::White());
    body.SetMaterials({normal, hit});
    EXPECT_EQ(mesh.DrawColor(), Color::Red());
    body.SetMaterials({normal});  // slot gone: the mesh's own colour
    EXPECT_EQ(mesh.DrawColor(), Color::Blue());

    EXPECT_TRUE(mesh.Visible());
    body.SetEnabled(false);
    EXPECT_FALSE(mesh.Visible());
    // Enabled again first, so that the mesh turning invisible below can only come from the
    // renderer being destroyed. The mesh outlives it and falls back to its own blue.
    body.SetEnabled(true);
    engine.DestroyImmediate(body);
    EXPECT_FALSE(mesh.Visible());
    EXPECT_EQ(mesh.DrawColor(), Color::Blue());
}

TEST_F(RendererTest, RenderSettingsHoldSkyAndFogPerEngine) {
    auto& settings = engine.System<RenderSettings>();
    EXPECT_EQ(settings.skybox, nullptr);
    MaterialRef sky = MakeMaterial("Sunset", Color{1, 0.5f, 0.2f});
    settings.skybox = sky;
    settings.fogColor = Color{0.2f, 0.3f, 0.4f, 1};
    settings.fogEndDistance = 80;
    EXPECT_EQ(engine.System<RenderSettings>().skybox->name, "Sunset");
    EXPECT_EQ(engine.System<RenderSettings>().fogEndDistance, 80);
}

}  // namespace
