// The game's executable. It starts with the loading scene (or the scene asked for), in a window
// when there is a display, headless otherwise.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "apps/fight_sim/session_outcome.h"
#include "apps/fight_sim/sim_options.h"
#include "apps/fight_sim/sim_session.h"
#include "apps/fight_sim/sim_summary.h"
#include "apps/game_options.h"
#include "apps/session_print.h"
#include "content/game_identity.h"
#include "content/game_launch.h"
#include "platform/core/log.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/input_recorder.h"
#include "platform/desktop/input_script.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/window_input.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics_client.h"
#include "platform/services/service_settings.h"
#include "platform/storage/settings_store.h"

using namespace Platform;

namespace {

using Clock = std::chrono::steady_clock;

// The frames to run: --frames, or --seconds at the engine's frame rate.
std::optional<int64_t> FrameBudget(const GameOptions& opt) {
    if (opt.frames) return *opt.frames;
    if (opt.seconds)
        return static_cast<int64_t>(std::ceil(*opt.seconds / EngineConfig{}.frameLength - 1e-9));
    return std::nullopt;
}

// The game's systems and scenes set up as the launch says, then the first scene (or the one
// asked for) opened; false (reported) for an unknown scene name.
bool StartScene(Engine& engine, const GameLaunch& launch, const GameOptions& opt) {
    launch.Prepare(engine);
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
// input as it would on a window of the default size (its screenshots are skipped) and, without
// a budget, runs to its end.
int RunHeadless(const GameOptions& opt, const GameLaunch& launch, std::optional<InputScript> script,
                InputRecorder* recorder) {
    Engine engine(EngineConfig{.seed = opt.seed});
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
    if (!StartScene(engine, launch, opt)) return 2;
    const std::optional<int64_t> budget = FrameBudget(opt);
    const int64_t frames = budget   ? *budget
                           : script ? std::numeric_limits<int64_t>::max()
                                    : GameOptions::kDefaultHeadlessFrames;
    std::vector<InputEvent> events;
    std::vector<std::string> shots;
    double now = 0;
    for (int64_t i = 0; i < frames && !engine.QuitRequested(); ++i) {
        now = engine.GetTime().UnscaledTimeSinceStart();
        if (player) {
            events.clear();
            player->Advance(now, engine, map, events, shots);
            for (const InputEvent& e : events) {
                if (recorder) recorder->Record(now, e, true, engine, map);
                input->Push(e);
            }
        }
        // The frame a quit falls due in is played, as in the window.
        engine.RunFrame();
        if (recorder) recorder->Advance(now);
        if (player && (player->QuitRequested() || (!budget && player->Done()))) break;
    }
    if (recorder) recorder->End(now);
    if (!shots.empty()) Log::Warning("game: screenshots of the script skipped: no window");
    PrintSessionSummary(engine);
    if (!player) return 0;
    return player->Failures() + player->ReportUnplayed() > 0 ? 1 : 0;
}

int RunWindowed(std::unique_ptr<DesktopApp> app, const GameOptions& opt, const GameLaunch& launch,
                std::optional<InputScript> script, InputRecorder* recorder) {
    Engine engine(EngineConfig{.seed = opt.seed});
    AdMediation& ads = engine.System<AdMediation>();
    // The player closes full-screen ads on the window; headless runs keep the settings' policy.
    ads.SetPresentation(AdPresentation::Overlay);
    app->Attach(engine);
    app->AddOverlay(std::make_unique<AdOverlay>(ads, engine.System<Screen>()));
    if (script) app->SetScript(std::move(*script));
    app->SetRecorder(recorder);
    if (!StartScene(engine, launch, opt)) return 2;
    const int rc = app->Run(engine);
    PrintSessionSummary(engine);
    return rc;
}

// The fight simulator's session of a few fights, as a player without a screen would see it
// played: its summary on standard output. It plays on a fresh save in a throwaway folder,
// removed afterwards: a demonstration never touches the player's save or analytics queue.
int RunSimulatedSession(const GameOptions& opt) {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "trampoline-demo-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "game: no throwaway folder for the simulated session in %s\n",
                     pattern.c_str());
        return 1;
    }
    std::printf("game: the simulated session plays on a fresh save in %s (removed afterwards)\n",
                pattern.c_str());
    std::fflush(stdout);
    SimOptions sim;
    sim.fights = 3;
    sim.seed = opt.seed;
    sim.dataDir = pattern;
    const SessionSummary summary = RunSimSession(sim, nullptr);
    WriteSummaryText(summary, std::cout);
    std::cout.flush();
    const int status = summary.fights.empty() || !summary.saved ? 1 : 0;
    std::filesystem::remove_all(pattern, ec);
    return status;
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
    std::error_code same;
    if (!opt.record.empty() && !opt.script.empty() &&
        (opt.record == opt.script || std::filesystem::equivalent(opt.record, opt.script, same))) {
        std::fprintf(stderr, "game: --record would write over the --script file '%s'\n",
                     opt.script.c_str());
        return 2;
    }
    std::optional<InputScript> script;
    if (!opt.script.empty()) {
        script = InputScript::Load(opt.script, error);
        if (!script) {
            std::fprintf(stderr, "game: --script: %s\n", error.c_str());
            return 2;
        }
    }
    // Opened before the session, and written step by step: a path that cannot be written is
    // refused now, and a killed session keeps what was played.
    std::optional<InputRecorder> recorder;
    if (!opt.record.empty()) {
        recorder.emplace();
        if (!recorder->Open(opt.record, error)) {
            std::fprintf(stderr, "game: --record: %s\n", error.c_str());
            return 2;
        }
    }

    // The window first: without a display the game plays the simulated session, which keeps
    // its own save.
    SettingsStore* saved = nullptr;  // set below; the window flushes it when closed or left
    const std::filesystem::path dataFolder = GameIdentity::DataFolder(opt.dataDir);
    std::unique_ptr<DesktopApp> app;
    if (!opt.headless) {
        DesktopConfig config;
        config.title = GameIdentity::kWindowTitle;
        if (opt.window) std::tie(config.width, config.height) = *opt.window;
        // A replay runs on the engine's fixed frame length, so that it looks the same each time;
        // so does a recorded session, held to real time while a person plays it.
        config.fixedStep =
            opt.frames || opt.seconds || script || !opt.screenshot.empty() || !opt.record.empty();
        config.paced = !opt.record.empty() && !script;
        config.screenshot = opt.screenshot;
        config.screenshotFolder = (dataFolder / "screenshots").string();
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
            if (!script && !opt.frames && !opt.seconds && opt.scene.empty() && opt.record.empty()) {
                std::printf("game: no display (%s); playing a simulated session instead\n",
                            error.c_str());
                return RunSimulatedSession(opt);
            }
            std::printf("game: no display (%s); running headless\n", error.c_str());
        }
    }

    // The save and the services outlive the engine, so that components may still write while
    // the scene goes down; the orderly quit below flushes them.
    GameLaunch launch(dataFolder);
    saved = &launch.Store();
    std::printf("game: settings in %s\n", launch.Store().File().string().c_str());
    // A player's session: the game's informational lines (its damage numbers, "Buy", "Special
    // GO BACK") stay off the console; warnings and errors still show. Scripted and recorded
    // runs, and headless ones, echo everything.
    if (app && !script && !opt.frames && !opt.seconds && opt.screenshot.empty() &&
        opt.record.empty())
        Log::SetConsoleLevel(LogLevel::Warning);

    InputRecorder* record = recorder ? &*recorder : nullptr;
    // What the recorded session came to ends its recording (fight-sim verify replays it).
    SessionOutcome outcome{
        .seed = opt.seed, .window = opt.window, .start = launch.Store().Values()};
    const FightCounter fights;
    int rc = app ? RunWindowed(std::move(app), opt, launch, std::move(script), record)
                 : RunHeadless(opt, launch, std::move(script), record);
    if (recorder) {
        outcome.TakeEnd(launch.Store(), fights.Fights(), fights.Wins());
        recorder->SetOutcome(OutcomeLine(outcome));
        if (recorder->Ok()) {
            Log::Info("game: the session's input is recorded in " + opt.record);
        } else {
            Log::Error("game: --record: " + recorder->Error());
            rc = rc == 0 ? 1 : rc;
        }
    }
    const bool flushed = launch.Flush();
    if (rc != 0) return rc;
    return flushed ? 0 : 1;
}
