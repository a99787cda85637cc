// The game's executable. Until the fight scene exists it runs the headless demo scene.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {

struct Options {
    bool headless = true;
    int frames = 180;
    uint64_t seed = 1;
};

void PrintUsage() {
    std::puts(
        "usage: game [--headless] [--frames N] [--seed N]\n"
        "  --headless   run without a window (the only mode so far)\n"
        "  --frames N   frames to run headless (default 180, at 60 frames a second)\n"
        "  --seed N     seed of the random source (default 1)");
}

bool ParseNumber(std::string_view text, long long& out) {
    char* end = nullptr;
    std::string s(text);
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

// A bouncing marker: shows routines, scheduled calls and time in the log.
class DemoBouncer : public Component {
public:
    DemoBouncer() { BindOperation("Report", &DemoBouncer::Report); }

protected:
    void Start() override {
        InvokeRepeating("Report", 1.0, 1.0);
        StartRoutine(Bounce());
    }
    void Update() override {
        Vec3 p = GetTransform().Position();
        velocity_.y -= 9.81f * GetTime().DeltaTime();
        p += velocity_ * GetTime().DeltaTime();
        if (p.y < 0) {
            p.y = 0;
            velocity_.y = 6;
            ++bounces_;
        }
        GetTransform().SetPosition(p);
    }

private:
    Routine Bounce() {
        co_await WaitSeconds(0.5);
        Log::Info("demo: " + Name() + " released");
        velocity_ = {1, 6, 0};
    }
    void Report() {
        Vec3 p = GetTransform().Position();
        char line[160];
        std::snprintf(line, sizeof line, "demo: t=%.2f s %s at (%.2f, %.2f, %.2f), %d bounces",
                      GetTime().TimeSinceStart(), Name().c_str(), p.x, p.y, p.z, bounces_);
        Log::Info(line);
    }
    Vec3 velocity_;
    int bounces_ = 0;
};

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
        } else if ((a == "--frames" || a == "--seed") && i + 1 < argc) {
            if (!ParseNumber(argv[++i], n) || n < 0) {
                std::fprintf(stderr, "game: %s needs a whole number, not '%s'\n", a.data(),
                             argv[i]);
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

    Engine engine(EngineConfig{.seed = opt.seed});
    engine.GetScenes().Register("Demo", [](Engine& e) {
        e.CreateObject("Marker A").AddComponent<DemoBouncer>();
        SceneObject& b = e.CreateObject("Marker B");
        b.GetTransform().SetPosition({0, 2, 0});
        b.AddComponent<DemoBouncer>();
    });
    engine.GetScenes().LoadNow("Demo");
    engine.RunFrames(opt.frames);
    std::printf("demo: ran %lld frames, %.2f s of game time, %lld physics steps\n",
                static_cast<long long>(engine.GetTime().FrameCount()),
                engine.GetTime().TimeSinceStart(),
                static_cast<long long>(engine.GetTime().PhysicsStepCount()));
    return 0;
}
