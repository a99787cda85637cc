// The game's page: the desktop's build list, services and front end in a browser canvas,
// driven by the browser's animation frames instead of a loop of its own. The page may pass the
// desktop's options (Module.arguments): --scene, --seed, --frames, --script, --record ...
// With --record (?record=NAME on the address) the session's input is recorded as the desktop
// records it; trampolineRecording() on the page's console gives the script so far with its
// outcome line, trampolineDownloadRecording() saves it as NAME.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/fight_sim/session_outcome.h"
#include "apps/game_options.h"
#include "apps/session_print.h"
#include "content/build_list.h"
#include "content/game_identity.h"
#include "platform/core/log.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/input_recorder.h"
#include "platform/desktop/input_script.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics_client.h"
#include "platform/services/service_settings.h"
#include "platform/storage/browser_saves.h"
#include "platform/storage/settings_store.h"
#include "platform/web/browser_page.h"
#include "platform/web/page_probe.h"

using namespace Platform;

namespace {

/// The save's folder in the page's file system (the shell keeps it in the browser's storage).
constexpr const char* kWebDataFolder = "/save";
/// A frame longer than this (a tab in the background) counts as this long, as on the desktop.
constexpr double kLongestFrame = 0.1;

// Everything the page's session holds, alive until the page goes.
struct WebGame {
    GameOptions options;
    double start = 0;  // ms
    double last = 0;   // s
    int64_t frames = 0;
    std::optional<int64_t> budget;
    bool fixedStep = false;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<SettingsStore::CurrentScope> storeScope;
    std::unique_ptr<AnalyticsClient> analytics;
    std::unique_ptr<AnalyticsClient::CurrentScope> analyticsScope;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<DesktopApp> app;
    std::unique_ptr<BrowserPage> page;
    std::unique_ptr<PageProbe> probe;
    // --record: the input, what the session came to; the script clock of the next frame and of
    // the last one played.
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<FightCounter> fights;
    SessionOutcome outcome;
    double clock = 0;
    double lastFrameClock = 0;
    std::string recording;

    void Flush() {
        if (analytics) analytics->Flush();
        if (store) store->FlushIfDirty();
    }
};

WebGame* theGame = nullptr;

void Frame(void* arg) {
    WebGame& g = *static_cast<WebGame*>(arg);
    g.page->FitCanvas();
    const double now = emscripten_get_now() / 1000;
    double seconds = g.engine->Config().frameLength;
    // A recorded session's frames are fixed and held to real time, as the desktop's: a display
    // faster than 60 Hz skips its extra animation frames.
    if (g.recorder && g.frames > 0 && now - g.start / 1000 < g.frames * seconds) return;
    if (!g.fixedStep && g.frames > 0) seconds = std::min(kLongestFrame, now - g.last);
    g.last = now;
    // The front end tells the recorder each frame's end; a recording handed out now ends with a
    // quit at this frame, the last one played (a replay plays the frame its quit falls due in).
    g.lastFrameClock = g.clock;
    g.clock += seconds;
    const bool go = g.app->Frame(*g.engine, seconds);
    g.probe->FrameDrawn();
    if (++g.frames == 1)
        std::printf("game: first frame shown %.0f ms after start\n",
                    emscripten_get_now() - g.start);
    if (go && !(g.budget && g.frames >= *g.budget)) return;
    emscripten_cancel_main_loop();
    PrintSessionSummary(*g.engine);
    g.Flush();
}

}  // namespace

/// The recording so far with its outcome line (empty without --record); the page's console
/// calls it as trampolineRecording().
extern "C" EMSCRIPTEN_KEEPALIVE const char* trampoline_recording() {
    WebGame* g = theGame;
    if (!g || !g->recorder) return "";
    const ScreenMapping& window = g->app->Mapping();
    g->outcome.window = std::pair{window.windowWidth, window.windowHeight};
    g->outcome.TakeEnd(*g->store, g->fights->Fights(), g->fights->Wins());
    g->recording = g->recorder->ScriptEndingAt(g->lastFrameClock, OutcomeLine(g->outcome));
    return g->recording.c_str();
}

int main(int argc, char** argv) {
    auto* game = new WebGame();  // the page's for as long as it is open
    WebGame& g = *game;
    theGame = game;
    g.start = emscripten_get_now();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    std::optional<GameOptions> parsed = ParseGameOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 2;
    }
    g.options = *parsed;
    const GameOptions& opt = g.options;
    std::optional<InputScript> script;
    if (!opt.script.empty()) {
        script = InputScript::Load(opt.script, error);
        if (!script) {
            std::fprintf(stderr, "game: --script: %s\n", error.c_str());
            return 2;
        }
    }
    if (opt.frames) g.budget = *opt.frames;
    if (opt.seconds)
        g.budget = static_cast<int64_t>(*opt.seconds / EngineConfig{}.frameLength + 0.5);
    g.fixedStep = opt.frames || opt.seconds || script || !opt.record.empty();

    const std::filesystem::path dataFolder = opt.dataDir.empty() ? kWebDataFolder : opt.dataDir;
    // The page filled the folder from IndexedDB before main; each durable write copies it back.
    KeepSavesInBrowser();
    g.store = std::make_unique<SettingsStore>(SettingsStore::LocateFile(dataFolder));
    g.storeScope = std::make_unique<SettingsStore::CurrentScope>(*g.store);
    Log::Info("game: settings in " + g.store->File().string());
    const ServiceSettings services = GameIdentity::LoadServices(dataFolder);
    g.analytics = std::make_unique<AnalyticsClient>(
        AnalyticsClient::Config{.dataFolder = dataFolder, .services = services});
    g.analyticsScope = std::make_unique<AnalyticsClient::CurrentScope>(*g.analytics);

    DesktopConfig config;
    config.title = GameIdentity::kWindowTitle;
    config.fixedStep = g.fixedStep;
    config.flushSettings = [game] { game->Flush(); };
    g.app = DesktopApp::Open(config, error);
    if (!g.app) {
        std::fprintf(stderr, "game: the page cannot draw the game (%s)\n", error.c_str());
        return 1;
    }
    // A recorded session draws a canvas pixel per page pixel: its window points then map to the
    // UI exactly as those of a replay's window of that size (--window) do.
    BrowserPage::Config pageConfig;
    pageConfig.followBudget = !g.fixedStep;
    if (!opt.record.empty()) pageConfig.maxPixelRatio = 1;
    // A browser without a usable GPU draws on a software rasteriser, which pays for every
    // pixel: its canvas keeps to the pixels of the desktop window, which draws on one too. The
    // frame budget would come down to about that after seconds of slow frames; starting there
    // spares the start-up those frames.
    if (g.app->SoftwareRasteriser()) {
        const double window = static_cast<double>(config.width) * config.height;
        pageConfig.maxPixels = std::min(pageConfig.maxPixels, window);
        Log::Info("web: a software rasteriser: the canvas keeps to " +
                  std::to_string(static_cast<int>(pageConfig.maxPixels)) +
                  " pixels (the desktop window's)");
    }
    g.page = std::make_unique<BrowserPage>(*g.app, pageConfig, config.flushSettings);
    g.page->FitCanvas();

    g.engine = std::make_unique<Engine>(EngineConfig{.seed = opt.seed});
    AdMediation& ads = g.engine->System<AdMediation>();
    ads.Configure(services);
    ads.SetPresentation(AdPresentation::Overlay);
    g.app->Attach(*g.engine);
    g.app->AddOverlay(std::make_unique<AdOverlay>(ads, g.engine->System<Screen>()));
    if (script) g.app->SetScript(std::move(*script));
    const DesktopApp* app = g.app.get();
    g.probe = std::make_unique<PageProbe>(
        *g.engine, [app] { return app->Mapping(); },
        [app](Vec2 ui) { return app->FrontCoverAt(ui); });
    if (!opt.record.empty()) {
        g.recorder = std::make_unique<InputRecorder>();
        g.app->SetRecorder(g.recorder.get());
        g.fights = std::make_unique<FightCounter>();
        g.outcome = {.seed = opt.seed, .window = std::nullopt, .start = g.store->Values()};
    }

    RegisterBuildList(*g.engine);
    Scenes& scenes = g.engine->GetScenes();
    const std::string name = opt.scene.empty() ? scenes.NameAt(0) : opt.scene;
    if (!scenes.Has(name)) {
        std::fprintf(stderr, "game: --scene: no scene '%s' in the build list\n", name.c_str());
        return 2;
    }
    scenes.LoadNow(name);
    // The browser calls a frame at each of its animation frames; main returns to it now.
    emscripten_set_main_loop_arg(Frame, game, 0, 1);
    return 0;
}
