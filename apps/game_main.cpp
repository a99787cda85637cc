// The game's executable. It starts with the loading scene (or the scene asked for), in a window
// when there is a display, headless otherwise.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "apps/fight_sim/sim_options.h"
#include "apps/fight_sim/sim_session.h"
#include "apps/fight_sim/sim_summary.h"
#include "apps/game_options.h"
#include "content/build_list.h"
#include "platform/core/log.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/input_script.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/window_input.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics_client.h"
#include "platform/services/service_settings.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/settings_store.h"

using namespace Platform;

namespace {

using Clock = std::chrono::steady_clock;

void PrintSummary(Engine& engine) {
    std::printf("game: scene '%s' after %lld frames, %.2f s of game time, %lld physics steps\n",
                engine.GetScenes().ActiveName().c_str(),
                static_cast<long long>(engine.GetTime().FrameCount()),
                engine.GetTime().TimeSinceStart(),
                static_cast<long long>(engine.GetTime().PhysicsStepCount()));
    std::fflush(stdout);
}

// The frames to run: --frames, or --seconds at the engine's frame rate.
std::optional<int64_t> FrameBudget(const GameOptions& opt) {
    if (opt.frames) return *opt.frames;
    if (opt.seconds)
        return static_cast<int64_t>(std::ceil(*opt.seconds / EngineConfig{}.frameLength - 1e-9));
    return std::nullopt;
}

// Builds the scenes and opens the first one; false (reported) for an unknown scene name.
bool StartScene(Engine& engine, const GameOptions& opt) {
    RegisterBuildList(engine);
    Scenes& scenes = engine.GetScenes();
    const std::string name = opt.scene.empty() ? scenes.NameAt(0) : opt.scene;
    if (!scenes.Has(name)) {
        std::string known;
        for (int i = 0; i < scenes.Count(); ++i)
            known += (i ? ", " : "") + scenes.NameAt(i);
        std::fprintf(stderr, "game: --scene: no scene '%s' in the build list (%s)\n", name.c_str(),
                     known.c_str());
        return false;
    }
    scenes.LoadNow(name);
    return true;
}

// Runs the game without a window for the frame budget, or until it quits; a script plays its
// input as it would on a window of the default size (its screenshots are skipped).
int RunHeadless(const GameOptions& opt, const ServiceSettings& services,
                std::optional<InputScript> script) {
    Engine engine(EngineConfig{.seed = opt.seed});
    engine.System<AdMediation>().Configure(services);
    std::optional<ScriptPlayer> player;
    WindowInput* input = nullptr;
    if (script) {
        auto source = std::make_unique<WindowInput>();
        input = source.get();
        engine.System<InputSystem>().SetSource(std::move(source));
        player.emplace(std::move(*script));
    }
    DesktopConfig window;  // the size script coordinates refer to
    if (opt.window) std::tie(window.width, window.height) = *opt.window;
    const ScreenMapping map =
        ScreenMapping::For(window.width, window.height, window.width, window.height);
    // The screen of that window, as the windowed game has it.
    if (opt.window) engine.System<Screen>().SetSize(map.uiWidth, map.uiHeight);
    if (!StartScene(engine, opt)) return 2;
    const int64_t frames = FrameBudget(opt).value_or(GameOptions::kDefaultHeadlessFrames);
    std::vector<InputEvent> events;
    std::vector<std::string> shots;
    for (int64_t i = 0; i < frames && !engine.QuitRequested(); ++i) {
        if (player) {
            events.clear();
            player->Advance(engine.GetTime().UnscaledTimeSinceStart(), engine, map, events, shots);
            for (const InputEvent& e : events)
                input->Push(e);
            if (player->QuitRequested()) break;
        }
        engine.RunFrame();
    }
    if (!shots.empty()) Log::Warning("game: screenshots of the script skipped: no window");
    PrintSummary(engine);
    return player && player->Failures() > 0 ? 1 : 0;
}

int RunWindowed(std::unique_ptr<DesktopApp> app, const GameOptions& opt,
                const ServiceSettings& services, std::optional<InputScript> script) {
    Engine engine(EngineConfig{.seed = opt.seed});
    AdMediation& ads = engine.System<AdMediation>();
    ads.Configure(services);
    // The player closes full-screen ads on the window; headless runs keep the settings' policy.
    ads.SetPresentation(AdPresentation::Overlay);
    app->Attach(engine);
    app->AddOverlay(std::make_unique<AdOverlay>(ads, engine.System<Screen>()));
    if (script) app->SetScript(std::move(*script));
    if (!StartScene(engine, opt)) return 2;
    const int rc = app->Run(engine);
    PrintSummary(engine);
    return rc;
}

// The fight simulator's session of a few fights, as a player without a screen would see it
// played: its summary on standard output.
int RunSimulatedSession(const GameOptions& opt) {
    SimOptions sim;
    sim.fights = 3;
    sim.seed = opt.seed;
    sim.dataDir = opt.dataDir;
    const SessionSummary summary = RunSimSession(sim, nullptr);
    WriteSummaryText(summary, std::cout);
    std::cout.flush();
    return summary.fights.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    std::optional<GameOptions> parsed = ParseGameOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 2;
    }
    const GameOptions& opt = *parsed;
    if (opt.help) {
        std::puts(GameUsage());
        return 0;
    }
    std::optional<InputScript> script;
    if (!opt.script.empty()) {
        script = InputScript::Load(opt.script, error);
        if (!script) {
            std::fprintf(stderr, "game: --script: %s\n", error.c_str());
            return 2;
        }
    }

    // The window first: without a display the game plays the simulated session, which keeps
    // the save itself.
    SettingsStore* saved = nullptr;  // set below; the window flushes it when closed or left
    std::unique_ptr<DesktopApp> app;
    if (!opt.headless) {
        DesktopConfig config;
        if (opt.window) std::tie(config.width, config.height) = *opt.window;
        // A replay runs on the engine's fixed frame length, so that it looks the same each time.
        config.fixedStep = opt.frames || opt.seconds || script || !opt.screenshot.empty();
        config.screenshot = opt.screenshot;
        config.frames = FrameBudget(opt);
        config.flushSettings = [&saved] {
            if (saved) saved->FlushIfDirty();
        };
        config.firstFrameShown = [start] {
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::printf("game: first frame shown %.0f ms after start\n", ms);
        };
        app = DesktopApp::Open(config, error);
        if (!app) {
            if (!opt.screenshot.empty()) {
                std::fprintf(stderr, "game: no display (%s), so no screenshot can be taken\n",
                             error.c_str());
                return 1;
            }
            if (!script && !opt.frames && !opt.seconds && opt.scene.empty()) {
                std::printf("game: no display (%s); playing a simulated session instead\n",
                            error.c_str());
                return RunSimulatedSession(opt);
            }
            std::printf("game: no display (%s); running headless\n", error.c_str());
        }
    }

    // The store outlives the engine, so that components may still write while the scene goes
    // down; the orderly quit below flushes it.
    const std::filesystem::path dataFolder = ResolveDataFolder(opt.dataDir);
    SettingsStore store(SettingsStore::LocateFile(dataFolder));
    SettingsStore::CurrentScope currentStore(store);
    saved = &store;
    Log::Info("game: settings in " + store.File().string());

    // The services run without their settings too (no upload, no ads); errors say why.
    const ServiceSettings services = LoadServiceSettings(dataFolder);
    AnalyticsClient analytics({.dataFolder = dataFolder, .services = services});
    AnalyticsClient::CurrentScope currentAnalytics(analytics);

    const int rc = app ? RunWindowed(std::move(app), opt, services, std::move(script))
                       : RunHeadless(opt, services, std::move(script));
    const bool queued = analytics.Flush();
    const bool flushed = store.FlushIfDirty();
    if (rc != 0) return rc;
    return flushed && queued ? 0 : 1;
}
