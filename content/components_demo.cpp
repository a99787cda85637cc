/*
 * Wires a small scene in which the hero's movement sets off the other parts. DemoPatrol carries
 * the hero, by itself or by joystick, through two trigger boxes: one fires an event hook, the
 * other offers a bonus made from a template. The hooks and the bonus report to a single DemoNotes
 * component, which counts and logs. The parts are therefore built from the receiving end
 * backwards: notes and joystick first, then the bonus, the two zones and finally the hero.
 */
#include "content/components_demo.h"

#include "content/demo_notes.h"
#include "content/demo_patrol.h"
#include "framework/components/ability_controller.h"
#include "framework/components/bonus_empty.h"
#include "framework/components/bonus_pickup.h"
#include "framework/components/debug/debug_fps_display.h"
#include "framework/components/debug/fixed_joystick.h"
#include "framework/components/event_hook_on_disable.h"
#include "framework/components/event_hook_on_time.h"
#include "framework/components/event_hook_on_trigger_enter.h"
#include "framework/components/simple_zone_observer.h"
#include "framework/pool/pool_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

using namespace Platform;

namespace {

// The values of the scene, in one place.
constexpr Vec3 kHookZoneAt{-3, 0, 0};
constexpr Vec3 kPickupAt{3, 0, 0};
// The full edge, so a zone reaches 1 to each side: the hook zone covers x from -4 to -2 and the
// pickup from 2 to 4. With its radius of 0.5 the hero touches the first when its centre gets to
// -4.5.
constexpr float kZoneEdge = 2;
constexpr float kHeroRadius = 0.5f;
constexpr float kBonusSeconds = 2;
constexpr float kTickSeconds = 1;
constexpr Vec2 kJoystickSize{240, 240};
constexpr Vec2 kJoystickAt{60, 60};  // from the screen's bottom-left corner
constexpr const char* kHeroTag = "Player";

// Adds a cube that reports overlaps instead of blocking, so the hero can pass through it.
BoxCollider& Trigger(SceneObject& o) {
    return o.AddComponentWith<BoxCollider>([](BoxCollider& b) {
        b.size = {kZoneEdge, kZoneEdge, kZoneEdge};
        b.isTrigger = true;
    });
}

// The knob is made before the joystick component, which needs its rectangle as the handle. The
// returned reference is what the hero's patrol listens to.
Joystick& MakeJoystick(Engine& engine) {
    engine.System<UiSystem>();  // routes the pointer to the joystick
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& area = engine.CreateObject("Joystick", &canvas);
    auto& rect = area.AddComponent<RectTransform>();
    // Anchor and pivot both sit at the bottom-left, so the position places that corner of the
    // area: it covers 60 to 300 pixels on both axes.
    rect.SetAnchor({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(kJoystickAt);
    rect.SetSize(kJoystickSize);
    area.AddComponentWith<Image>([](Image& i) { i.color = {1, 1, 1, 0.25f}; });
    SceneObject& knob = engine.CreateObject("Knob", &area);
    auto& knobRect = knob.AddComponent<RectTransform>();
    // 240 * 0.4 makes a knob of 96 pixels.
    knobRect.SetSize(kJoystickSize * 0.4f);
    knob.AddComponentWith<Image>([](Image& i) { i.color = {1, 1, 1, 0.6f}; });
    return area.AddComponentWith<Vorn::FixedJoystick>(
        [&](Vorn::FixedJoystick& j) { j.handle = &knobRect; });
}

}  // namespace

void BuildComponentsDemoScene(Engine& engine) {
    engine.CreateObject("PoolManager").AddComponent<Vorn::PoolManager>();
    engine.CreateObject("FPS").AddComponent<Vorn::DebugTool::DebugFPSDisplay>();
    // Every listener below points at this one component, so it has to exist before the hooks and
    // the bonus are set up.
    DemoNotes& notes = engine.CreateObject("Notes").AddComponent<DemoNotes>();
    // The first tick comes after one second and the next ones a second apart.
    notes.GetObject().AddComponentWith<Vorn::EventHookOnTime>([&](Vorn::EventHookOnTime& h) {
        h.delayBeforeStart = kTickSeconds;
        h.repeatRate = kTickSeconds;
        h.AddListener(notes, &DemoNotes::Tick);
    });
    Joystick& joystick = MakeJoystick(engine);

    // The bonus: it only lasts, and says when it starts and ends.
    SceneObject& bonus = engine.CreateTemplate("SpeedBonus");
    bonus.AddComponentWith<Vorn::BonusEmpty>([&](Vorn::BonusEmpty& b) {
        b.bonusDuration = kBonusSeconds;
        b.AddListenerOnActivationStart(notes, &DemoNotes::BonusStarted);
    });
    // The end is taken from the bonus object being disabled, not from the bonus component, so
    // BonusEnded depends on that object being switched off when its two seconds are over.
    bonus.AddComponentWith<Vorn::EventHookOnDisable>(
        [&](Vorn::EventHookOnDisable& h) { h.AddListener(notes, &DemoNotes::BonusEnded); });

    SceneObject& hookZone = engine.CreateObject("HookZone");
    hookZone.GetTransform().SetPosition(kHookZoneAt);
    Trigger(hookZone);
    hookZone.AddComponentWith<Vorn::EventHookOnTriggerEnter>([&](Vorn::EventHookOnTriggerEnter& h) {
        // Must match the tag given to the hero below, or the hook never picks it out.
        h.targetTags = {kHeroTag};
        h.AddListener(notes, &DemoNotes::ZoneEntered);
    });

    SceneObject& pickup = engine.CreateObject("BonusPickup");
    pickup.GetTransform().SetPosition(kPickupAt);
    Trigger(pickup);
    pickup.AddComponentWith<Vorn::SimpleZoneObserver>([](Vorn::SimpleZoneObserver& z) {
        z.targetTags = {kHeroTag};
        // All bits set: every layer passes, and the tag alone decides who counts.
        z.targetLayer = ~0;
    });
    // Looks up the component on the template, so BonusEmpty must have been added to it before this
    // point.
    pickup.AddComponentWith<Vorn::BonusPickup>(
        [&](Vorn::BonusPickup& p) { p.abilities = {bonus.GetComponent<Vorn::BonusEmpty>()}; });

    SceneObject& hero = engine.CreateObject("Hero");
    hero.SetTag(kHeroTag);
    // Starts outside both zones: the hero's edge is at -5.5 and the first zone begins at -4, so
    // walking in counts as an entry.
    hero.GetTransform().SetPosition({-6, 0, 0});
    // Nothing in the scene holds the hero up, so without this it would fall out of its path.
    hero.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    hero.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = kHeroRadius; });
    hero.AddComponent<Vorn::AbilityController>();
    hero.AddComponentWith<DemoPatrol>([&](DemoPatrol& p) { p.joystick = &joystick; });
}
