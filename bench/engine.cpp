// One headless frame of a busy scene, and the cost of copying and destroying a template.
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

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state)
        engine.RunFrame();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
