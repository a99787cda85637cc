// The desktop front end's cost at the default window (540 x 960) on Mesa's software
// rasteriser: one frame of the showcase scene and of the game mid-fight (engine frame, scene and
// UI drawing, finished on the GPU side), start-up from nothing to the first frame shown, and to
// the first frame that shows the game's main menu uncovered ("covered_frames": those before it
// in which the menu was up under the loading cover).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "content/build_list.h"
#include "content/game_scene/game_scene.h"
#include "content/showcase_scene.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/input_script.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/scene/engine.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

using namespace Platform;

namespace {

void SoftwareOffscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Log::SetConsole(getenv("BENCH_LOG") != nullptr);
}

// The menu is shown once its Play button is what the pointer would hit at the button's centre:
// while the loading cover lies over it, the cover is hit.
bool MainMenuActive(Engine& engine) {
    if (engine.GetScenes().ActiveName() != kGameSceneName) return false;
    const SceneObject* play = engine.Find("PlayButton");
    return play && play->ActiveInHierarchy();
}

bool MainMenuShown(Engine& engine) {
    if (!MainMenuActive(engine)) return false;
    SceneObject* play = engine.Find("PlayButton");
    const RectTransform* rect = play->GetComponent<RectTransform>();
    if (!rect) return false;
    const Rect r = rect->WorldRect();
    const Graphic* hit = engine.System<UiSystem>().Raycast({r.x + r.width / 2, r.y + r.height / 2});
    return hit && hit->GetTransform().IsChildOf(play->GetTransform());
}

// The game keeps its progress in the run's store: a fresh one each time, so every run starts
// at the first level.
struct FreshStore {
    static std::filesystem::path File() {
        const auto file = std::filesystem::temp_directory_path() / "vorn-bench-settings.json";
        std::filesystem::remove(file);
        return file;
    }
    // The framework's tables live as long as the process; each run starts from clean, as the
    // game's process does.
    bool clean = (Vorn::ResetFrameworkForTests(), true);
    SettingsStore store{File()};
    SettingsStore::CurrentScope current{store};
};

// CPU time of every thread of the process (the rasteriser's included): on a shared machine it
// varies far less than the wall time, which other work on the same cores stretches.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Runs the measured frames and reports their CPU time over all threads and the pixels their UI
// triangles covered ("ui_pixels"), per frame.
template <class App>
void MeasureFrames(benchmark::State& state, App& app, Engine& engine) {
    const double cpu = ProcessCpuMs();
    double uiPixels = 0, measuring = 0;  // the measure's own CPU time is left out
    for (auto _ : state) {
        app.Frame(engine, engine.Config().frameLength);
        app.Finish();
        state.PauseTiming();
        const double before = ProcessCpuMs();
        uiPixels += app.DrawnUiPixels();
        measuring += ProcessCpuMs() - before;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpu - measuring) / frames;
    state.counters["ui_pixels"] = uiPixels / frames;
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
    MeasureFrames(state, *app, engine);
    state.SetLabel(app->GlRenderer());
    state.counters["meshes"] = app->Renderer().DrawnMeshes();
    state.counters["particles"] = app->Renderer().DrawnParticles();
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game from its loading screen into a fight: the menu's Play, then the drag that starts it.
constexpr const char* kIntoTheFight = R"(
2.6 click PlayButton
3.0 down 270 500
3.05 move 310 500
3.1 move 350 500
3.2 move 270 500
3.3 move 190 500
3.35 up 190 500
)";

void BM_GameFightFrame(benchmark::State& state) {
    SoftwareOffscreen();
    std::string error;
    auto app = DesktopApp::Open(BenchConfig(), error);
    auto script = InputScript::Parse(kIntoTheFight, error);
    if (!app || !script) {
        state.SkipWithError(error.c_str());
        return;
    }
    FreshStore store;
    Engine engine;
    app->Attach(engine);
    app->SetScript(std::move(*script));
    RegisterBuildList(engine);
    engine.GetScenes().LoadNow(engine.GetScenes().NameAt(0));
    double menuUiPixels = 0;
    for (int i = 0; i < 4 * 60; ++i) {  // four seconds: the fight is on
        app->Frame(engine, engine.Config().frameLength);
        // The last frame before the Play click: the main menu, settled.
        if (i == 155 && MainMenuShown(engine)) menuUiPixels = app->DrawnUiPixels();
    }
    if (engine.GetScenes().ActiveName() != kGameSceneName) {
        state.SkipWithError("the game scene did not open");
        return;
    }
    MeasureFrames(state, *app, engine);
    state.SetLabel(app->GlRenderer());
    state.counters["meshes"] = app->Renderer().DrawnMeshes();
    state.counters["particles"] = app->Renderer().DrawnParticles();
    state.counters["menu_ui_pixels"] = menuUiPixels;
}
BENCHMARK(BM_GameFightFrame)->Unit(benchmark::kMillisecond)->Iterations(240);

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

// From nothing to the first frame that shows the main menu uncovered: the loading scene starts
// the managers, opens the game scene and uncovers it (frames of fixed length, drawn as fast as the
// machine allows).
void BM_StartUpToMainMenu(benchmark::State& state) {
    SoftwareOffscreen();
    for (auto _ : state) {
        std::string error;
        auto app = DesktopApp::Open(BenchConfig(), error);
        if (!app) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        FreshStore store;
        Engine engine;
        app->Attach(engine);
        RegisterBuildList(engine);
        engine.GetScenes().LoadNow(engine.GetScenes().NameAt(0));
        int frames = 0, covered = 0;
        while (!MainMenuShown(engine) && frames < 600) {
            covered += MainMenuActive(engine);
            app->Frame(engine, engine.Config().frameLength);
            ++frames;
        }
        app->Finish();
        state.counters["frames"] = frames;
        // Frames in which the menu was up but still under the loading cover.
        state.counters["covered_frames"] = covered;
    }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
