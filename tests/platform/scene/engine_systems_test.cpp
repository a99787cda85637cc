#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/engine.h"

using namespace Platform;

namespace {

std::vector<std::string> journal;

template <int N>
struct Late : EngineSystem {
    explicit Late(Engine&) {}
    void ProcessInput() override { journal.push_back("Late" + std::to_string(N)); }
};

// First use of other facilities from inside a hook, as a click callback might do: the
// engine's list of systems grows while it is being walked.
struct Spawner : EngineSystem {
    explicit Spawner(Engine& e) : engine(e) {}
    void ProcessInput() override {
        journal.push_back("Spawner");
        engine.System<Late<1>>();
        engine.System<Late<2>>();
        engine.System<Late<3>>();
        engine.System<Late<4>>();
        engine.System<Late<5>>();
    }
    Engine& engine;
};

TEST(EngineSystems, ASystemCreatedDuringThePhaseRunsFromTheNextFrame) {
    journal.clear();
    Engine engine;
    engine.System<Spawner>();
    engine.System<Late<0>>();  // walked after the list has grown
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Spawner", "Late0"}));
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Spawner", "Late0", "Late1", "Late2", "Late3",
                                                 "Late4", "Late5"}));
}

struct Named : Component {
    std::string label;
    explicit Named(std::string l = "") : label(std::move(l)) {}
};

TEST(EngineSystems, ForEachActiveComponentVisitsRunningComponentsInCreationOrder) {
    Engine engine;
    SceneObject& a = engine.CreateObject("A");
    a.AddComponent<Named>("a1");
    SceneObject& b = engine.CreateObject("B");
    b.AddComponent<Named>("b1");
    a.AddComponent<Named>("a2");
    auto& disabled = b.AddComponent<Named>("b2");
    disabled.SetEnabled(false);
    SceneObject& hidden = engine.CreateObject("Hidden");
    hidden.AddComponent<Named>("h1");
    hidden.SetActive(false);
    engine.RunFrame();
    b.AddComponent<Named>("notStarted");

    std::vector<std::string> seen;
    engine.ForEachActiveComponent([&](Component& c) {
        seen.push_back(static_cast<Named&>(c).label);
        // Created during the visit: waits for its Start like any other.
        if (seen.size() == 1) a.AddComponent<Named>("duringVisit");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2"}));
}

}  // namespace
