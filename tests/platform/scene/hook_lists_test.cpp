#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/engine.h"

using namespace Platform;

namespace {

using Log = std::vector<std::string>;

// Overrides only the hooks named in its type, so that the others are left to the base.
struct Logging : Component {
    Log* log = nullptr;
    std::string label;
    void Note(const char* hook) { log->push_back(label + "." + hook); }
};
struct UpdateOnly : Logging {
    std::function<void()> then;
    void Update() override {
        Note("U");
        if (then) std::exchange(then, nullptr)();
    }
};
struct LateOnly : Logging {
    void LateUpdate() override { Note("L"); }
};
struct Every : Logging {
    void FixedUpdate() override { Note("F"); }
    void Update() override { Note("U"); }
    void LateUpdate() override { Note("L"); }
};

template <class T>
T& Add(Engine& engine, Log& log, const char* label) {
    return engine.CreateObject(label).AddComponentWith<T>([&](T& t) {
        t.log = &log;
        t.label = label;
    });
}

// The phases call a component only for the hooks its type overrides; they keep creation order,
// enabling and creation during a phase as before.
TEST(HookListsTest, EachHookKeepsCallingWhoOverridesItInCreationOrder) {
    Engine engine{EngineConfig{.frameLength = 0.02, .fixedDeltaTime = 0.02}};
    Log log;
    UpdateOnly& a = Add<UpdateOnly>(engine, log, "a");
    Add<LateOnly>(engine, log, "b");
    Every& c = Add<Every>(engine, log, "c");
    const Log frame{"c.F", "a.U", "c.U", "b.L", "c.L"};
    for (int i = 0; i < 3; ++i) {
        engine.RunFrame();
        EXPECT_EQ(log, frame) << "frame " << i;
        log.clear();
    }

    c.SetEnabled(false);
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"a.U", "b.L"}));
    log.clear();
    c.SetEnabled(true);
    // Created during the Update phase: called after the others, from the next frame on.
    a.then = [&] { Add<Every>(engine, log, "d"); };
    engine.RunFrame();
    EXPECT_EQ(log, frame);
    log.clear();
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"c.F", "d.F", "a.U", "c.U", "d.U", "b.L", "c.L", "d.L"}));
}

}  // namespace
