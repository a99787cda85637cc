#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/engine.h"

using namespace Platform;

namespace {

std::vector<int>* passes = nullptr;

template <int N>
struct Late : EngineSystem {
    explicit Late(Engine&) {}
    void AfterUpdate(float) override { passes->push_back(N); }
};

// Makes further systems from inside its own pass, as a tween's completion callback that plays
// the first sound of the game would.
struct Maker : EngineSystem {
    Engine& engine;
    explicit Maker(Engine& e) : engine(e) {}
    void ProcessInput() override { engine.System<Late<1>>(); }
    void AfterUpdate(float) override {
        passes->push_back(0);
        engine.System<Late<2>>();
        engine.System<Late<3>>();
        engine.System<Late<4>>();
    }
};

TEST(EngineSystemTest, ASystemMadeDuringAPassIsSafeAndRunsFromThenOn) {
    std::vector<int> log;
    passes = &log;
    {
        Engine engine;
        engine.System<Maker>();
        engine.RunFrame();
        engine.RunFrame();
    }
    passes = nullptr;
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
}

}  // namespace
