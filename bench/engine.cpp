// One headless frame of a busy scene, the cost of copying and destroying a template, of
// unloading a scene whose objects each wait in a routine and a scheduled call, and of building,
// activating, copying and reading the placements of deep chains.
#include <benchmark/benchmark.h>

#include <vector>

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

// Deep chains, a component on every level: each should grow linearly with the depth (past
// some 50,000 levels the objects no longer fit the caches, which costs about twice per level).
struct Level : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

SceneObject& BuildChain(Engine& engine, int depth) {
    SceneObject* root = nullptr;
    SceneObject* parent = nullptr;
    for (int i = 0; i < depth; ++i) {
        SceneObject& o = engine.CreateObject("link", parent);
        o.GetTransform().SetLocalPosition({1, 0, 0});
        o.AddComponent<Level>();
        if (!root) root = &o;
        parent = &o;
    }
    return *root;
}

// From the root down: each new object lies under the end of the chain built so far.
void BM_BuildChainTopDown(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    Engine engine;
    for (auto _ : state) {
        SceneObject& root = BuildChain(engine, depth);
        state.PauseTiming();
        engine.DestroyImmediate(root);
        engine.RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_BuildChainTopDown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One deactivation and one activation of the whole chain.
void BM_ToggleChain(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    Engine engine;
    SceneObject& root = BuildChain(engine, depth);
    for (auto _ : state) {
        root.SetActive(false);
        root.SetActive(true);
    }
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_ToggleChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CopyChain(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    Engine engine;
    SceneObject& root = BuildChain(engine, depth);
    for (auto _ : state) {
        SceneObject& copy = engine.Instantiate(root);
        state.PauseTiming();
        engine.DestroyImmediate(copy);
        engine.RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_CopyChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The root moves, then every level's world position is read (as a renderer reads its meshes).
void BM_ReadChainPlacements(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<Transform*> levels;
    for (Transform* t = &BuildChain(engine, depth).GetTransform(); t;
         t = t->ChildCount() ? t->GetChild(0) : nullptr)
        levels.push_back(t);
    float sum = 0;
    for (auto _ : state) {
        levels[0]->Translate({0.001f, 0, 0});
        for (Transform* t : levels)
            sum += t->Position().x;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_ReadChainPlacements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state)
        engine.RunFrame();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
