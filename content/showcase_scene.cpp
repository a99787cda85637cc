/*
 * Registers a builder that creates the scene's objects when it runs, not at registration. The
 * world comes first because the canvas controls act on it: the button recolours the box's
 * material, the slider turns the box and the toggle switches the sphere. These listeners outlive
 * the builder's local variables, so they capture handles and shared values by copy, and check that
 * a target still exists before they touch it.
 */
#include "content/showcase_scene.h"

#include <memory>
#include <string>

#include "content/showcase_ads.h"
#include "content/showcase_debug_window.h"
#include "platform/animation/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/world_text.h"

using namespace Platform;

namespace {

// The colours the screenshot tests look for.
constexpr Color kBoxRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kBoxPainted{0.6f, 0.2f, 0.9f, 1};
constexpr Color kSky{0.55f, 0.75f, 0.95f, 1};
constexpr Color kButtonGreen{0.15f, 0.7f, 0.3f, 1};

// The renderer is added before the mesh because the mesh stores its address. `at` goes to
// SetPosition, while the body parts in BuildWorld use SetLocalPosition, so it is not an offset
// from `parent`.
SceneObject& Shape(Engine& e, const char* name, PrimitiveShape shape, Vec3 at, Vec3 size,
                   MaterialRef material, SceneObject* parent = nullptr) {
    SceneObject& o = e.CreateObject(name, parent);
    o.GetTransform().SetPosition(at);
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.SetMaterial(std::move(material));
    o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.shape = shape;
        m.size = size;
        m.renderer = &renderer;
    });
    return o;
}

// Gives the anchor and the pivot the same value, so `position` is the offset between matching
// points of the parent and the rectangle. With {0.5, 1} and {0, -40}, the middle of the top edge
// lies 40 units below the parent's top edge.
RectTransform& Place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& r = RequireRectTransform(o);
    r.SetAnchor(anchor);
    r.SetPivot(anchor);
    r.SetAnchoredPosition(position);
    r.SetSize(size);
    return r;
}

Text& Label(Engine& e, const char* name, SceneObject& parent, std::string text, int size,
            Color color, TextAnchor alignment) {
    SceneObject& o = e.CreateObject(name, &parent);
    // Only a starting anchor: the callers pass the label's object to Place, which sets its own
    // anchor, pivot, position and size.
    RequireRectTransform(o).SetAnchor({0.5f, 0.5f});
    return o.AddComponentWith<Text>([&](Text& t) {
        t.text = std::move(text);
        t.fontSize = size;
        t.color = color;
        t.alignment = alignment;
        // Keeps the text out of pointer hits, so that a press on a caption reaches the control
        // behind it.
        t.raycastTarget = false;
    });
}

// Hands the box and the sphere back through the reference parameters for the canvas controls to
// use. The box's material comes from the caller, which keeps its own reference to recolour it
// later.
void BuildWorld(Engine& e, MaterialRef boxMaterial, SceneObject*& sphereOut, SceneObject*& boxOut) {
    SceneObject& camera = e.CreateObject("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.GetTransform().SetPosition({0, 3.5f, -12});
    camera.GetTransform().SetEulerAngles({12, 0, 0});
    camera.AddComponentWith<Camera>([](Camera& c) { c.fieldOfView = 60; });

    RenderSettings& look = e.System<RenderSettings>();
    look.skybox = MakeMaterial("Sky", kSky);
    look.fog = true;
    // The same colour as the sky, so distant ground fades into it. The ground ends at z = 6 + 15 =
    // 21, 33 units ahead of the camera, where the fog is about (33 - 12) / (40 - 12) = 75% dense.
    look.fogColor = kSky;
    look.fogStartDistance = 12;
    look.fogEndDistance = 40;

    // Centred at -0.2 with a height of 0.4, so its top is at y = 0. The box below, centred at 1
    // with a height of 2, stands exactly on it.
    Shape(e, "Ground", PrimitiveShape::Box, {0, -0.2f, 6}, {14, 0.4f, 30},
          MakeMaterial("Grass", {0.3f, 0.6f, 0.3f, 1}));
    boxOut = &Shape(e, "ShowcaseBox", PrimitiveShape::Box, {0, 1, 0}, {2, 2, 2}, boxMaterial);
    sphereOut = &Shape(e, "ShowcaseSphere", PrimitiveShape::Sphere, {-2.8f, 1, 0},
                       {1.6f, 1.6f, 1.6f}, MakeMaterial("Blue", {0.15f, 0.3f, 0.95f, 1}));
    Shape(e, "ShowcaseCapsule", PrimitiveShape::Capsule, {2.8f, 1.2f, 0}, {1, 2.4f, 1},
          MakeMaterial("Yellow", {0.95f, 0.85f, 0.1f, 1}));

    // A jointed body: its parts take their colours from the body's slot list, the head's slot
    // holding the hit material.
    SceneObject& body = e.CreateObject("ShowcaseBody");
    body.GetTransform().SetPosition({0, 1.4f, 6});
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.SetMaterials(
        {MakeMaterial("Skin", {0.95f, 0.8f, 0.65f, 1}), MakeMaterial("Hit", {1, 0.2f, 0.6f, 1})});
    // Each part is its own child object with its own mesh, yet all of them point to the one
    // renderer on the body. `slot` indexes the list set above, so it must be 0 or 1. Positions are
    // relative to the body: the head at 1.5 ends up at a height of 1.4 + 1.5 = 2.9.
    auto part = [&](const char* name, PrimitiveShape shape, Vec3 local, Vec3 size, int slot) {
        SceneObject& o = e.CreateObject(name, &body);
        o.GetTransform().SetLocalPosition(local);
        o.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
            m.shape = shape;
            m.size = size;
            m.renderer = &skin;
            m.materialSlot = slot;
        });
    };
    part("Torso", PrimitiveShape::Capsule, {0, 0, 0}, {0.9f, 2, 0.9f}, 0);
    part("Head", PrimitiveShape::Sphere, {0, 1.5f, 0}, {0.8f, 0.8f, 0.8f}, 1);

    // A root object rather than a child of the sphere it sits on (whose top is at 1 + 0.8 = 1.8),
    // so hiding the sphere with the toggle leaves the fire in place.
    SceneObject& fire = e.CreateObject("Fire");
    fire.GetTransform().SetPosition({-2.8f, 1.9f, 0});
    fire.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.loop = true;
        p.shape = ParticleShape::Glow;
        p.startLifetime = 0.8f;
        p.startColor = {1, 0.5f, 0.1f, 1};
    });
    SceneObject& confetti = e.CreateObject("Confetti");
    confetti.GetTransform().SetPosition({2.8f, 3, 0});
    confetti.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        // A long duration is set here instead of the loop flag used for the fire; `loop` keeps its
        // default.
        p.duration = 1000;
        p.shape = ParticleShape::Flake;
        p.startLifetime = 1.5f;
        p.startColor = {0.9f, 0.2f, 0.9f, 1};
    });

    // Floats above the box, whose top is at y = 2, without being its child, so the slider turns
    // the box and not the text.
    SceneObject& damage = e.CreateObject("DamageText");
    damage.GetTransform().SetPosition({0, 2.7f, 0});
    damage.AddComponentWith<WorldText>([](WorldText& t) {
        t.text = "-3";
        t.color = {1, 0.15f, 0.1f, 1};
        t.size = 0.9f;
    });
}

}  // namespace

void RegisterShowcaseScene(Engine& engine) {
    engine.GetScenes().Register(std::string(kShowcaseSceneName), [](Engine& e) {
        // The material and the click count are created inside the builder, so each build of the
        // scene starts with a red box and a count of zero.
        MaterialRef boxMaterial = MakeMaterial("BoxMaterial", kBoxRed);
        SceneObject* sphere = nullptr;
        SceneObject* box = nullptr;
        BuildWorld(e, boxMaterial, sphere, box);

        SceneObject& canvas = e.CreateObject("ShowcaseCanvas");
        canvas.AddComponent<Canvas>();

        SceneObject& top = e.CreateObject("TopPanel", &canvas);
        Place(top, {0.5f, 1}, {0, -40}, {1000, 220});
        top.AddComponentWith<Image>([](Image& i) { i.color = {0.1f, 0.12f, 0.2f, 0.92f}; });
        Text& title =
            Label(e, "Title", top, "Showcase", 80, Color::White(), TextAnchor::MiddleCenter);
        Place(title.GetObject(), {0.5f, 1}, {0, -10}, {1000, 120});
        Text& clicks =
            Label(e, "Clicks", top, "Clicks: 0", 44, {1, 0.85f, 0.2f, 1}, TextAnchor::MiddleCenter);
        // The panel is 220 high. The title takes 10 to 130 from the top, and this line, 70 high
        // and 20 above the bottom, takes 130 to 200, so the two meet without overlapping.
        Place(clicks.GetObject(), {0.5f, 0}, {0, 20}, {1000, 70});

        SceneObject& button = e.CreateObject("ShowcaseButton", &canvas);
        // The controls are stacked upwards from the bottom edge: the button covers 120 to 280, the
        // slider 340 to 380, and the toggle and the star begin at 440.
        Place(button, {0.5f, 0}, {0, 120}, {600, 160});
        button.AddComponentWith<Image>([](Image& i) { i.color = kButtonGreen; });
        Text& caption = Label(e, "ButtonLabel", button, "Paint the box", 56, Color::White(),
                              TextAnchor::MiddleCenter);
        Place(caption.GetObject(), {0.5f, 0.5f}, {0, 0}, {600, 160});
        Handle<Text> clickText(&clicks);
        // Shared, so that copies of the listener advance one count, and so that the lambda can
        // change it without being mutable.
        auto clickCount = std::make_shared<int>(0);
        button.AddComponent<Button>().AddListener([boxMaterial, clickText, clickCount] {
            boxMaterial->color = kBoxPainted;
            // The increment comes before the conversion, so the first press shows "Clicks: 1". It
            // sits inside the check, so the count stands still once the text is gone.
            if (Text* t = clickText.Get()) t->text = "Clicks: " + std::to_string(++*clickCount);
        });

        SceneObject& slider = e.CreateObject("ShowcaseSlider", &canvas);
        Place(slider, {0.5f, 0}, {0, 340}, {800, 40});
        slider.AddComponentWith<Image>([](Image& i) { i.color = {0, 0, 0, 0}; });
        Handle<SceneObject> boxHandle(box);
        auto& s = slider.AddComponent<Slider>();
        // Sets the value without an event, so the box keeps its rotation of 0 until the slider is
        // moved. A value of 0.5 then turns it to 0.5 * 90 = 45 degrees about the vertical axis.
        s.SetValueWithoutNotify(0.25f);
        s.onValueChanged.AddListener([boxHandle](float v) {
            if (SceneObject* b = boxHandle.Get()) b->GetTransform().SetEulerAngles({0, v * 90, 0});
        });

        SceneObject& toggle = e.CreateObject("ShowcaseToggle", &canvas);
        Place(toggle, {0.5f, 0}, {-380, 440}, {90, 90});
        toggle.AddComponentWith<Image>([](Image& i) { i.color = {0.2f, 0.2f, 0.25f, 1}; });
        Handle<SceneObject> sphereHandle(sphere);
        toggle.AddComponent<Toggle>().onValueChanged.AddListener([sphereHandle](bool on) {
            if (SceneObject* o = sphereHandle.Get()) o->SetActive(on);
        });
        Text& toggleLabel =
            Label(e, "ToggleLabel", toggle, "Sphere", 44, Color::White(), TextAnchor::MiddleLeft);
        // Measured from the left edge of the toggle, which is 90 wide, so the label starts 20
        // units to the right of it.
        Place(toggleLabel.GetObject(), {0, 0.5f}, {110, 0}, {300, 90});

        SceneObject& star = e.CreateObject("Star", &canvas);
        Place(star, {1, 0}, {-60, 440}, {120, 120});
        star.AddComponentWith<Image>([](Image& i) {
            i.sprite = "star";
            i.color = {1, 0.8f, 0.1f, 1};
        });

        e.CreateObject("DebugWindow").AddComponent<ShowcaseDebugWindow>();
        e.CreateObject("Ads").AddComponent<ShowcaseAds>();
    });
}
