/*
 * Gives zone tests a small physics scene, a recorder of zone events and a unit with health. A test
 * calls Zone and Body to place colliders, lets Recorder::Watch register for entries and exits,
 * then moves bodies with MoveTo and reads the log. Zone and Body return references to objects held
 * by the engine, so a test mustn't use them once the object is destroyed. Framework singletons are
 * reset before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/components/i_hp.h"
#include "framework/interfaces/i_zone_observer.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"

namespace ZoneTesting {

using namespace Platform;
using Strings = std::vector<std::string>;

/// Writes what a zone tells its listeners into one log: "enter X", "exit X", "callback".
struct Recorder : Component {
    Strings log;

    // Each call adds one more pair of listeners, so watching a zone twice would log its events
    // twice.
    void Watch(Vorn::IZoneObserver& zone) {
        zone.AddListenerOnTriggerEnter({this, &Recorder::Entered});
        zone.AddListenerOnTriggerExit({this, &Recorder::Left});
    }
    void Entered(SceneObject& o) { log.push_back("enter " + o.Name()); }
    void Left(SceneObject& o) { log.push_back("exit " + o.Name()); }
    void Callback() { log.push_back("callback"); }
};

/// A unit's health for the tests: takes damage, and dies (once) when its points run out.
struct TestUnit : Component, Vorn::IHP {
    float health = 100;
    std::vector<float> damageTaken;
    std::vector<std::function<void()>> onDied;

    // Notes every hit, even one on a dead unit, because DecreaseHP's check comes afterwards.
    void DamageUnit(float damage, Vec3) override {
        damageTaken.push_back(damage);
        DecreaseHP(damage);
    }
    void HealUnit(float points) override { IncreaseHP(points); }
    void DecreaseHP(float points, Vorn::HPEventsMode = Vorn::HPEventsMode::invokeAll) override {
        // A unit at zero ignores further damage, so its death callbacks don't run again. With 30
        // points left, a hit of 50 gives -20 and Die sets it back to 0.
        if (health <= 0) return;
        health -= points;
        if (health <= 0) Die();
    }
    void IncreaseHP(float points, Vorn::HPEventsMode = Vorn::HPEventsMode::invokeAll) override {
        health += points;
    }
    void AddDamageValueMode(DamageValueMode) override {}
    void RemoveDamageValueMode(DamageValueMode) override {}
    float GetHealth() const override { return health; }
    float GetMaxHealth() const override { return 100; }
    void AddListenerOnChangeHP(std::function<void(float)>) override {}
    void AddListenerOnUnitDied(std::function<void()> callback) override {
        onDied.push_back(std::move(callback));
    }
    void Die() {
        // Set first, so that a callback reads 0 and any damage it deals to this unit returns at
        // once.
        health = 0;
        // A copy, since a callback may add another one and make onDied reallocate while it is
        // being walked.
        auto callbacks = onDied;
        for (auto& c : callbacks)
            c();
    }
};

/// A physics scene: one step per frame of 0.02 s. Zones are trigger boxes of edge 2; bodies
/// are balls of radius 0.25 on rigid bodies without gravity, moved by hand.
class ZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        Log::SetConsole(false);
    }
    void TearDown() override { Vorn::ResetFrameworkForTests(); }

    template <class Observer, class Setup>
    Observer& Zone(Setup&& setup, Vec3 at = {0, 0, 0}, const std::string& name = "Zone") {
        SceneObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponentWith<BoxCollider>([](BoxCollider& b) {
            b.size = {2, 2, 2};
            b.isTrigger = true;
        });
        return o.AddComponentWith<Observer>(setup);
    }

    SceneObject& Body(const std::string& name, const std::string& tag, int layer, Vec3 at) {
        SceneObject& o = engine.CreateObject(name);
        o.SetTag(tag);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.AddComponentWith<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
        o.AddComponentWith<SphereCollider>([](SphereCollider& s) { s.radius = 0.25f; });
        return o;
    }

    /// Places `body` at `at` and runs two physics steps.
    void MoveTo(SceneObject& body, Vec3 at) {
        body.GetTransform().SetPosition(at);
        engine.RunFrames(2);
    }

    static Strings Names(const std::vector<Handle<SceneObject>>& objects) {
        Strings names;
        // A dead handle gives a placeholder instead of being dereferenced, so a stale entry shows
        // up in the comparison.
        for (const auto& h : objects)
            names.push_back(h.IsAlive() ? h->Name() : "(gone)");
        return names;
    }

    // Declared before world and recorder, whose initialisers use it; members are initialised in
    // this order.
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    Recorder& recorder = engine.CreateObject("Recorder").AddComponent<Recorder>();
};

}  // namespace ZoneTesting
