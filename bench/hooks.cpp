// The per-frame cost of reaching the components' frame hooks: a scene where most components
// are data (colliders, labels, settings holders that override no frame hook), some move every
// frame or physics step, a few draw in the GUI pass, and one in ten calls its base's Update.
#include <benchmark/benchmark.h>

#include "platform/scene/engine.h"
#include "platform/ui/gui_system.h"

using namespace Platform;

namespace {

struct Data : Component {
    int value = 0;
};
struct Mover : Component {
    float x = 0;
    void Update() override { x += static_cast<float>(GetTime().DeltaTime()); }
};
struct Stepper : Component {
    float v = 0;
    void FixedUpdate() override { v += 0.02f; }
};
struct Follower : Component {
    float y = 0;
    void LateUpdate() override { y += 1; }
};
struct Overlay : Component {
    int drawn = 0;
    void OnGUI() override { ++drawn; }
};
struct Steering : Mover {
    void Update() override {
        Mover::Update();
        x *= 0.5f;
    }
};

// range(0) objects, each with five data components and one of the hooked ones in turn.
void BM_HookDispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine{EngineConfig{.frameLength = 0.02, .fixedDeltaTime = 0.02}};
    engine.System<GuiSystem>();
    for (int i = 0; i < count; ++i) {
        SceneObject& o = engine.CreateObject("o");
        for (int k = 0; k < 5; ++k)
            o.AddComponent<Data>();
        switch (i % 10) {
            case 0:
                o.AddComponent<Steering>();
                break;
            case 1:
                o.AddComponent<Overlay>();
                break;
            case 2:
            case 3:
                o.AddComponent<Stepper>();
                break;
            case 4:
                o.AddComponent<Follower>();
                break;
            default:
                o.AddComponent<Mover>();
                break;
        }
    }
    engine.RunFrames(2);
    for (auto _ : state)
        engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * count * 6);
}
BENCHMARK(BM_HookDispatch)->Arg(1000)->Arg(10000);

}  // namespace
BENCHMARK_MAIN();
