// One headless frame of a busy scene, the cost of copying and destroying a template, and of
// unloading a scene whose objects each wait in a routine and a scheduled call.
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 90.0f * GetTime().DeltaTime(); }
};
struct Drifter : Component {
    Vec3 velocity{0.1f, 0, 0};
    void Update() override {
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() +
                                        velocity * GetTime().DeltaTime());
    }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = engine.CreateObject("o");
        o.AddComponent<Spinner>();
        o.AddComponent<Drifter>();
    }
    engine.RunFrame();
    for (auto _ : state)
        engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameOf1000Objects);

void BM_SpawnAndDestroy10ObjectTemplate(benchmark::State& state) {
    Engine engine;
    SceneObject& tmpl = engine.CreateTemplate("Crate");
    tmpl.AddComponent<Spinner>();
    for (int i = 0; i < 9; ++i)
        engine.CreateTemplate("Part", &tmpl).AddComponent<Drifter>();
    for (auto _ : state) {
        SceneObject& copy = engine.Instantiate(tmpl, Vec3{1, 2, 3}, Quat::Identity());
        engine.Destroy(copy);
        engine.RunFrame();
    }
}
BENCHMARK(BM_SpawnAndDestroy10ObjectTemplate);

struct Waiter : Component {
    Waiter() { BindOperation("Tick", &Waiter::Tick); }
    void Start() override {
        StartRoutine(WaitLong());
        InvokeRepeating("Tick", 100, 1);
    }
    void Tick() {}
    static Routine WaitLong() { co_await WaitSeconds(1000); }
};

// Should grow linearly with the number of objects.
void BM_UnloadScene(benchmark::State& state) {
    Log::SetConsole(false);
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.GetScenes().Register("Crowd", [count](Engine& e) {
        for (int i = 0; i < count; ++i)
            e.CreateObject("o").AddComponent<Waiter>();
    });
    engine.GetScenes().Register("Empty", [](Engine&) {});
    for (auto _ : state) {
        state.PauseTiming();
        engine.GetScenes().LoadNow("Crowd");
        engine.RunFrame();  // every routine and call under way
        state.ResumeTiming();
        engine.GetScenes().LoadNow("Empty");
        engine.RunFrame();  // frees what was destroyed
    }
    state.SetItemsProcessed(state.iterations() * count);
    Log::SetConsole(true);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state)
        engine.RunFrame();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
