// The whole game scene played by the simulator's bot, against the same scene's physics alone
// (the fighters falling and resting, nothing else running), the floor under what the game adds.
//
//   sim_s_per_wall_s   simulated seconds per second of real time (the benchmark's own clock is
//                      real time too)
//   sim_s_per_cpu_s    simulated seconds per second of this thread's CPU time, which a busy
//                      machine disturbs less
//   rss_growth_kb      resident memory at the end over that after the first tenth of the fights
//   BM_SceneOverPhysicsFloor   both in one iteration, side by side: "over_floor" is the full
//                      scene's CPU time per simulated second over the floor's; "over_fair_floor"
//                      the full session's CPU time over that of stepping the same session's
//                      Bullet worlds again in bare Bullet (bench/bare_world.h): every stretch of
//                      steps over one world (the fighters, the ragdolls when they are in it, the
//                      beds and walls), at the same step length, with nothing of ours
//   BM_SteadyFrameAllocations  heap allocations per frame (counted by bench/allocation_counter)
//                      in frames without pointer events: the menu under a resting pointer, and
//                      a fight in flight
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "apps/fight_sim/sim_session.h"
#include "bench/allocation_counter.h"
#include "bench/bare_world.h"
#include "content/game_scene/game_scene.h"
#include "framework/singletons/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_client.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/rect_transform.h"

using namespace Platform;

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The bot's session of `fights` fights; `recorder`, when given, sees every physics step.
SessionSummary PlayFights(int fights, BareWorldRecorder* recorder = nullptr) {
    // A folder of this process's own: two runs at once (a shared machine) must not remove
    // each other's save while it is being written.
    const auto folder =
        std::filesystem::temp_directory_path() / ("bench-game-scene-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    Vorn::ResetFrameworkForTests();
    SimOptions options;
    options.fights = fights;
    options.dataDir = folder.string();
    if (recorder)
        options.started = [recorder](Engine& engine) {
            engine.System<PhysicsWorld>().ObserveSteps(
                [recorder](btDiscreteDynamicsWorld& world, float dt) {
                    recorder->BeforeStep(world, dt);
                });
        };
    SessionSummary s = RunSimSession(options, nullptr);
    std::filesystem::remove_all(folder);
    return s;
}

// The game scene with its store and analytics, as the session has them.
struct SceneRun {
    std::filesystem::path file = [] {
        Vorn::ResetFrameworkForTests();
        auto f = std::filesystem::temp_directory_path() /
                 ("bench-game-scene-" + std::to_string(getpid()) + ".json");
        std::filesystem::remove(f);
        return f;
    }();
    SettingsStore store{file};
    SettingsStore::CurrentScope scope{store};
    AnalyticsClient analytics{AnalyticsClient::Config{}};
    AnalyticsClient::CurrentScope analyticsScope{analytics};
    Engine engine{EngineConfig{.frameLength = kSimFrameLength}};

    SceneRun() {
        Engine::BuildScope build(engine);
        BuildGameScene(engine);
    }
    ~SceneRun() { std::filesystem::remove(file); }

    // Everything but the bodies and their colliders stops.
    void PhysicsOnly() {
        for (SceneObject* root : engine.RootObjects())
            for (Component* c : root->GetComponentsInChildren<Component>(true))
                if (!dynamic_cast<Rigidbody*>(c) && !dynamic_cast<Collider*>(c))
                    c->SetEnabled(false);
    }
};

// Simulated seconds of `seconds` of the floor (the scene is built outside the time taken).
double RunFloor(benchmark::State& state, double seconds, double* cpu) {
    state.PauseTiming();
    {
        SceneRun run;
        run.PhysicsOnly();
        state.ResumeTiming();
        const double start = CpuSeconds();
        run.engine.RunFor(seconds);
        *cpu += CpuSeconds() - start;
        state.PauseTiming();
        seconds = run.engine.GetTime().TimeSinceStart();
    }
    state.ResumeTiming();
    return seconds;
}

void Rates(benchmark::State& state, double simulated, double cpu) {
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0;
}

void BM_FullGameScene(benchmark::State& state) {
    double simulated = 0, cpu = 0;
    size_t fights = 0;
    long growth = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        const SessionSummary s = PlayFights(static_cast<int>(state.range(0)));
        cpu += CpuSeconds() - start;
        simulated += s.simulatedSeconds;
        fights += s.fights.size();
        growth = s.memoryAtEndKb - s.memoryAfterFirstTenthKb;
    }
    Rates(state, simulated, cpu);
    state.counters["fights"] = static_cast<double>(fights);
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(BM_FullGameScene)
    ->Arg(20)
    ->Arg(1000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_GameScenePhysicsOnly(benchmark::State& state) {
    Log::SetConsole(false);
    double simulated = 0, cpu = 0;
    for (auto _ : state)
        simulated += RunFloor(state, 600, &cpu);
    Rates(state, simulated, cpu);
    Log::SetConsole(true);
}
BENCHMARK(BM_GameScenePhysicsOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floors and the full scene in one iteration, so that all see the same machine.
void BM_SceneOverPhysicsFloor(benchmark::State& state) {
    const int fights = static_cast<int>(state.range(0));
    // The session's worlds, recorded once before the iterations (the counters below take their
    // own times): one seed plays the same session every time.
    BareWorldRecorder recorder;
    PlayFights(fights, &recorder);
    double fullSimulated = 0, fullCpu = 0, floorSimulated = 0, floorCpu = 0, fairCpu = 0;
    for (auto _ : state) {
        Log::SetConsole(false);
        floorSimulated += RunFloor(state, 600, &floorCpu);
        Log::SetConsole(true);
        fairCpu += recorder.Replay();
        const double start = CpuSeconds();
        fullSimulated += PlayFights(fights).simulatedSeconds;
        fullCpu += CpuSeconds() - start;
    }
    const double fullRate = fullSimulated / fullCpu, floorRate = floorSimulated / floorCpu;
    state.counters["full_sim_s_per_cpu_s"] = fullRate;
    state.counters["floor_sim_s_per_cpu_s"] = floorRate;
    state.counters["over_floor"] = floorRate / fullRate;
    // The same session's steps: the CPU times compare directly.
    state.counters["fair_floor_sim_s_per_cpu_s"] = fairCpu > 0 ? fullSimulated / fairCpu : 0;
    state.counters["over_fair_floor"] = fairCpu > 0 ? fullCpu / fairCpu : 0;
    state.counters["fair_steps"] = static_cast<double>(recorder.Steps());
    state.counters["fair_worlds"] = static_cast<double>(recorder.Worlds());
    state.counters["fair_stretches"] = static_cast<double>(recorder.Stretches());
    state.counters["fair_joint_step_share"] =
        static_cast<double>(recorder.JointSteps()) / static_cast<double>(recorder.Steps());
}
BENCHMARK(BM_SceneOverPhysicsFloor)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();

// Allocations per frame over `frames` frames without input.
double AllocationsPerFrame(Engine& engine, int frames) {
    const long start = CountedAllocations();
    engine.RunFrames(frames);
    return static_cast<double>(CountedAllocations() - start) / frames;
}

void BM_SteadyFrameAllocations(benchmark::State& state) {
    Log::SetConsole(false);
    double menu = 0, fight = 0;
    for (auto _ : state) {
        SceneRun run;
        Engine& engine = run.engine;
        InputSystem& input = engine.System<InputSystem>();
        engine.RunFor(3);  // the menu is up
        const SceneObject* play = engine.Find("PlayButton");
        if (!play) {
            state.SkipWithError("no Play button");
            return;
        }
        const Rect r = play->GetComponent<RectTransform>()->WorldRect();
        const Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        // The pointer comes to rest over the menu.
        input.Script().PointerMove({at.x, at.y + r.height});
        engine.RunFrames(60);
        menu = AllocationsPerFrame(engine, 300);

        // Play, then the drag that launches the fighter, as a player does.
        const Vec2 screen = input.ScreenSize();
        const Vec2 from{screen.x * 0.5f, screen.y * 0.52f};
        input.Script().Click(at).Then(30).PointerDown(from).Then(3);
        for (float dx : {0.08f, 0.16f, 0.0f, -0.16f}) {
            input.Script().PointerMove({from.x + dx * screen.x, from.y}).Then(4);
        }
        input.Script().PointerUp({from.x - 0.16f * screen.x, from.y});
        engine.RunFor(1.5);
        if (play->ActiveInHierarchy()) {
            state.SkipWithError("the fight did not start");
            return;
        }
        fight = AllocationsPerFrame(engine, 120);
    }
    state.counters["menu_allocs_per_frame"] = menu;
    state.counters["fight_allocs_per_frame"] = fight;
    Log::SetConsole(true);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
