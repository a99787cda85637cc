// The desktop front end's cost at the default window (540 x 960) on Mesa's software
// rasteriser: one frame of the showcase scene (engine frame, scene and UI drawing, finished on
// the GPU side), and start-up from nothing to the first frame shown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/build_list.h"
#include "content/showcase_scene.h"
#include "platform/core/log.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

void SoftwareOffscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Log::SetConsole(false);
}

DesktopConfig BenchConfig() {
    DesktopConfig c;
    c.fixedStep = true;
    return c;
}

void BM_ShowcaseFrame(benchmark::State& state) {
    SoftwareOffscreen();
    std::string error;
    auto app = DesktopApp::Open(BenchConfig(), error);
    if (!app) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    Engine engine;
    app->Attach(engine);
    RegisterBuildList(engine);
    engine.GetScenes().LoadNow(kShowcaseSceneName);
    for (int i = 0; i < 30; ++i)
        app->Frame(engine, engine.Config().frameLength);
    for (auto _ : state) {
        app->Frame(engine, engine.Config().frameLength);
        app->Finish();
    }
    state.SetLabel(app->GlRenderer());
    state.counters["meshes"] = app->Renderer().DrawnMeshes();
    state.counters["particles"] = app->Renderer().DrawnParticles();
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartUpToFirstFrame(benchmark::State& state) {
    SoftwareOffscreen();
    for (auto _ : state) {
        std::string error;
        auto app = DesktopApp::Open(BenchConfig(), error);
        if (!app) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        Engine engine;
        app->Attach(engine);
        RegisterBuildList(engine);
        engine.GetScenes().LoadNow(engine.GetScenes().NameAt(0));
        app->Frame(engine, engine.Config().frameLength);
        app->Finish();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
