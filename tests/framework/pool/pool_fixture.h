#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pool/i_pool_instantiator.h"
#include "framework/pool/pool_instantiator_standart.h"
#include "framework/pool/pool_standart.h"
#include "platform/scene/engine.h"

namespace PoolTesting {

using namespace Platform;

/// Counts its own hooks; every creation is also noted with its unscaled time.
struct Probe : Component {
    static inline std::vector<double>* creations = nullptr;
    int awakes = 0, enables = 0, disables = 0, starts = 0;

protected:
    void Awake() override {
        ++awakes;
        if (creations) creations->push_back(GetTime().UnscaledTimeSinceStart());
    }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Start() override { ++starts; }
};

/// A stand-in for a networked instantiator: makes ordinary copies and counts its calls.
struct CountingInstantiator : Component, Vorn::IPoolInstantiator {
    int created = 0, destructed = 0;
    SceneObject* Create(const SceneObject& original, Vec3 position, Quat rotation, bool isActive,
                        SceneObject* parent) override {
        ++created;
        SceneObject& copy = GetEngine().Instantiate(original, position, rotation, parent);
        copy.SetActive(isActive);
        return &copy;
    }
    void Destruct(SceneObject& go, float time) override {
        ++destructed;
        GetEngine().Destroy(go, time);
    }
};

/// A started pool whose local instantiator sits on the pool's object and whose network one on
/// "Network"; "Crate" is a template of a root and one child, each with a Probe.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::creations = &creations;
        engine.RunFrame();
    }
    void TearDown() override { Probe::creations = nullptr; }

    SceneObject& MakeTemplate(const std::string& name) {
        SceneObject& t = engine.CreateTemplate(name);
        t.AddComponent<Probe>();
        engine.CreateTemplate("Lid", &t).AddComponent<Probe>();
        return t;
    }
    static bool IsQueuedUnder(const SceneObject& go, const std::string& key) {
        const Transform* holder = go.GetTransform().Parent();
        return !go.ActiveSelf() && holder && holder->GetObject().Name() == key;
    }
    static Probe& ProbeOf(SceneObject& go) { return *go.GetComponent<Probe>(); }
    SceneObject& SpawnCrate() {
        return *pool.Spawn(crate, SpawnType::local, {}, {}, true, nullptr);
    }
    /// `n` new copies of the crate, despawned in order.
    std::vector<Handle<SceneObject>> Queue(int n) {
        std::vector<SceneObject*> made;
        for (int i = 0; i < n; ++i)
            made.push_back(&engine.Instantiate(crate));
        std::vector<Handle<SceneObject>> handles;
        for (SceneObject* go : made) {
            pool.Despawn(*go, 0, SpawnType::local, DespawnType::pool);
            handles.emplace_back(*go);
        }
        return handles;
    }

    std::vector<double> creations;
    Engine engine{EngineConfig{.frameLength = 0.02f}};
    SceneObject& poolObject = engine.CreateObject("Pool");
    SceneObject& networkObject = engine.CreateObject("Network");
    CountingInstantiator& network = networkObject.AddComponent<CountingInstantiator>();
    Vorn::PoolInstantiatorStandart& local =
        poolObject.AddComponent<Vorn::PoolInstantiatorStandart>();
    Vorn::PoolStandart& pool = poolObject.AddComponentWith<Vorn::PoolStandart>([this](auto& p) {
        p.standartInstantiatorGO = poolObject;
        p.networkInstantiatorGO = networkObject;
    });
    SceneObject& crate = MakeTemplate("Crate");
};

}  // namespace PoolTesting
