#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pool/pc.h"
#include "framework/pool/pool_fixture.h"
#include "framework/pool/pool_instantiator_standart.h"
#include "framework/pool/pool_standart.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace PoolTesting {

/// The object "Pools" with an instantiator, a pool and the PC facade, started; templates with
/// a Probe each. Frames are 0.01 s long.
class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vorn::ResetFrameworkForTests();
        Log::SetConsole(false);
        Probe::creations = &creations;
        poolObject = &MakePoolObject(engine);
        engine.RunFrame();
    }
    // The static pointer refers to a member of this fixture, so it must be cleared before the
    // fixture goes or the next Probe would write through a dangling pointer.
    void TearDown() override {
        Probe::creations = nullptr;
        Vorn::ResetFrameworkForTests();
    }

    // Static and given its engine, so that a scene builder can call it too.
    static SceneObject& MakePoolObject(Engine& e) {
        SceneObject& o = e.CreateObject("Pools");
        o.AddComponent<Vorn::PoolInstantiatorStandart>();
        // Both spawn types share one instantiator here, so network requests also make ordinary
        // local copies.
        o.AddComponentWith<Vorn::PoolStandart>([&](Vorn::PoolStandart& p) {
            p.standartInstantiatorGO = o;
            p.networkInstantiatorGO = o;
        });
        o.AddComponent<PC>();
        return o;
    }
    SceneObject& MakeTemplate(const std::string& name) {
        SceneObject& t = engine.CreateTemplate(name);
        t.AddComponent<Probe>();
        return t;
    }
    /// Live, active objects of the scene with this name.
    std::vector<SceneObject*> Live(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (Probe* p : engine.FindObjectsOfType<Probe>())
            if (p->GetObject().Name() == name) out.push_back(&p->GetObject());
        return out;
    }

    std::vector<double> creations;
    Engine engine{EngineConfig{.frameLength = 0.01f}};
    SceneObject* poolObject = nullptr;
};

}  // namespace PoolTesting
