// The game's executable. It starts with the loading scene, which opens the demo scene until the
// fight scene exists.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/build_list.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/storage/settings_store.h"

using namespace Platform;

namespace {

struct Options {
    bool headless = true;
    int frames = 300;
    uint64_t seed = 1;
    std::string dataDir;  // empty: the user's data folder
    std::string scene;    // empty: the first scene of the build list
};

void PrintUsage() {
    std::puts(
        "usage: game [--headless] [--frames N] [--seed N] [--data-dir DIR] [--scene NAME]\n"
        "  --headless      run without a window (the only mode so far)\n"
        "  --frames N      frames to run headless (default 300, at 60 frames a second)\n"
        "  --seed N        seed of the random source (default 1)\n"
        "  --data-dir DIR  folder of the saved settings (default: the user's data folder,\n"
        "                  $XDG_DATA_HOME or ~/.local/share, then trampoline-fighters)\n"
        "  --scene NAME    start in the named scene of the build list (Components: the\n"
        "                  reusable components' demo) instead of the loading scene");
}

bool ParseNumber(std::string_view text, long long& out) {
    char* end = nullptr;
    std::string s(text);
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

// Runs the game without a window for the asked number of frames, or until it quits; false for
// a scene the build list does not hold.
bool RunHeadless(const Options& opt) {
    Engine engine(EngineConfig{.seed = opt.seed});
    RegisterBuildList(engine);
    if (!opt.scene.empty() && !engine.GetScenes().Has(opt.scene)) {
        std::string names;
        for (int i = 0; i < engine.GetScenes().Count(); ++i)
            names += (i ? ", " : "") + engine.GetScenes().NameAt(i);
        std::fprintf(stderr, "game: unknown scene '%s' (scenes: %s)\n", opt.scene.c_str(),
                     names.c_str());
        return false;
    }
    engine.GetScenes().LoadNow(opt.scene.empty() ? engine.GetScenes().NameAt(0) : opt.scene);
    for (int i = 0; i < opt.frames && !engine.QuitRequested(); ++i)
        engine.RunFrame();
    std::printf("game: scene '%s' after %lld frames, %.2f s of game time, %lld physics steps\n",
                engine.GetScenes().ActiveName().c_str(),
                static_cast<long long>(engine.GetTime().FrameCount()),
                engine.GetTime().TimeSinceStart(),
                static_cast<long long>(engine.GetTime().PhysicsStepCount()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        long long n = 0;
        if (a == "--help" || a == "-h") {
            PrintUsage();
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--scene") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "game: --scene needs a scene name (try --help)\n");
                return 2;
            }
            opt.scene = argv[++i];
        } else if (a == "--frames" || a == "--seed" || a == "--data-dir") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "game: %s needs a value (try --help)\n", a.data());
                return 2;
            }
            if (a == "--data-dir") {
                opt.dataDir = argv[++i];
                if (opt.dataDir.empty()) {
                    std::fprintf(stderr, "game: --data-dir needs a folder, not ''\n");
                    return 2;
                }
                continue;
            }
            if (!ParseNumber(argv[++i], n) || n < 0 || (a == "--frames" && n > 100000000)) {
                std::fprintf(stderr,
                             "game: %s needs a whole number (frames at most 100000000), not '%s'\n",
                             a.data(), argv[i]);
                return 2;
            }
            if (a == "--frames")
                opt.frames = static_cast<int>(n);
            else
                opt.seed = static_cast<uint64_t>(n);
        } else {
            std::fprintf(stderr, "game: unknown option '%s' (try --help)\n", a.data());
            return 2;
        }
    }

    // The store outlives the engine, so that components may still write while the scene goes
    // down; the orderly quit below flushes it.
    SettingsStore store(SettingsStore::LocateFile(opt.dataDir));
    SettingsStore::CurrentScope currentStore(store);
    Log::Info("game: settings in " + store.File().string());

    if (!RunHeadless(opt)) return 2;
    return store.FlushIfDirty() ? 0 : 1;
}
