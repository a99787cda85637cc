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
//   BM_SteadyFrameAllocations  heap allocations per frame (counted by bench/allocation_counter):
//                      the menu under a resting pointer; a warm fight of the idle bot from the
//                      fighters' release to the knock-out, hits included (`fight_*`), the same
//                      stretch of the first fight, the warm-up (`cold_fight_*`); the knock-out
//                      and the end screen of the warm fight. VORN_ALLOC_TRACE=fight|knockout|end
//                      (and VORN_ALLOC_TRACE_FIGHT=0 for the first fight) prints where that
//                      stretch's allocations come from, by site and by call stack
//                      (VORN_ALLOC_TRACE_DEPTH frames, default 6)
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "apps/fight_sim/scene_view.h"
#include "apps/fight_sim/sim_bot.h"
#include "apps/fight_sim/sim_session.h"
#include "bench/allocation_counter.h"
#include "bench/bare_world.h"
#include "content/game_scene/game_scene.h"
#include "framework/singletons/reset_for_tests.h"
#include "game/fight/base_character.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_mediation.h"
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

// What a frame of the bot's session belongs to.
enum class Stretch { between, flight, knockOut, endScreen };

const char* StretchName(Stretch s) {
    switch (s) {
        case Stretch::between:
            return "between";
        case Stretch::flight:
            return "fight";
        case Stretch::knockOut:
            return "knockout";
        case Stretch::endScreen:
            return "end";
    }
    return "?";
}

struct StretchCount {
    long frames = 0;
    long allocating = 0;
    long allocations = 0;
    long most = 0;
    void Add(long n) {
        ++frames;
        allocating += n > 0;
        allocations += n;
        most = std::max(most, n);
    }
    double PerFrame() const { return frames ? static_cast<double>(allocations) / frames : 0; }
};

// The bot's fights, counted frame by frame by stretch: `flight` from the fighters' release
// (after the frame in which the player is un-paused) to the knock-out (a fighter goes ragdoll),
// `knockOut` from there to the end screen, `endScreen` while it is up, `between` the rest
// (restart, menu, launch). Only RunFrame is counted, not the bot's own queueing of input.
class FightCounter {
public:
    explicit FightCounter(SceneRun& run) : run_(run) {}

    // Plays until at least `fights` fights and `wins` wins have shown their end screen and been
    // restarted (at most kMaxFights fights); the counts of fight i are Of(i). The stretch named
    // by VORN_ALLOC_TRACE (fight, knockout, end) of the fight VORN_ALLOC_TRACE_FIGHT (from 0;
    // default the second, the warm fight) is traced to standard error.
    static constexpr int kMaxFights = 40;
    bool Play(int fights, int wins, std::string& error) {
        std::string missing;
        if (!SceneView::Find(run_.engine, view_, missing)) {
            error = "the game scene has no " + missing;
            return false;
        }
        SimOptions options;
        options.bot = BotKind::idle;
        SimBot bot(view_, run_.engine.System<InputSystem>().Script(), options,
                   run_.engine.System<AdMediation>());
        counts_.assign(1, {});
        const char* traceWhat = std::getenv("VORN_ALLOC_TRACE");
        const char* traceFight = std::getenv("VORN_ALLOC_TRACE_FIGHT");
        const int tracedFight = traceFight ? std::atoi(traceFight) : 1;
        bot.NewLevel();
        Stretch stretch = Stretch::between;
        int fight = 0, won = 0;
        long fightFrames = 0;
        int mark = 0;
        for (long frame = 0;; ++frame) {
            if (++fightFrames > 600 * 60L) {
                error = "fight " + std::to_string(fight) + " did not end";
                return false;
            }
            const bool traced = traceWhat && fight == tracedFight;
            if (traceWhat && frame == 0) OpenAllocationTrace(1 << 16);
            // Only RunFrame is traced: not the bot's queueing of input, nor this loop's lists.
            RewindAllocationTrace(mark);
            bot.BeforeFrame();
            RewindAllocationTrace(mark);
            const long before = CountedAllocations();
            run_.engine.RunFrame();
            const long n = CountedAllocations() - before;
            // A frame belongs to the stretch it ends in (the knock-out's frame to the knock-out,
            // the frame that shows the end screen to the end screen), but for the release: the
            // frame of the Play click that releases the fighters is the menu's.
            const Stretch next = Next(stretch);
            const Stretch counted =
                stretch == Stretch::between && next == Stretch::flight ? stretch : next;
            if (traceWhat && (!traced || std::string_view(traceWhat) != StretchName(counted)))
                RewindAllocationTrace(mark);
            mark = AllocationTraceMark();
            Counts& c = counts_[static_cast<size_t>(fight)];
            (counted == Stretch::flight      ? c.flight
             : counted == Stretch::knockOut  ? c.knockOut
             : counted == Stretch::endScreen ? c.endScreen
                                             : c.between)
                .Add(n);
            if (next == Stretch::endScreen) c.win = Shown(view_.winPanel);
            if (stretch == Stretch::endScreen && next == Stretch::between) {
                bot.NewLevel();
                won += c.win;
                ++fight;
                fightFrames = 0;
                if ((fight >= fights && won >= wins) || fight == kMaxFights) break;
                counts_.emplace_back();
            }
            stretch = next;
        }
        CloseAllocationTrace();
        if (traceWhat) {
            std::fprintf(stderr, "fight %d, %s:\n", tracedFight, traceWhat);
            const char* depth = std::getenv("VORN_ALLOC_TRACE_DEPTH");
            WriteAllocationTrace(stderr, depth ? std::atoi(depth) : 6);
        }
        return true;
    }

    struct Counts {
        StretchCount between, flight, knockOut, endScreen;
        bool win = false;
    };
    int Fights() const { return static_cast<int>(counts_.size()); }
    const Counts& Of(int fight) const { return counts_[static_cast<size_t>(fight)]; }

private:
    Stretch Next(Stretch now) const {
        const BaseCharacter* player = view_.player.Get();
        const BaseCharacter* opponent = view_.opponent.Get();
        const bool down = player && opponent && (player->isRagdoll || opponent->isRagdoll);
        const bool endScreen = Shown(view_.winPanel) || Shown(view_.losePanel);
        switch (now) {
            case Stretch::between:
                return player && !player->isPause && !down ? Stretch::flight : now;
            case Stretch::flight:
                return down ? Stretch::knockOut : now;
            case Stretch::knockOut:
                return endScreen ? Stretch::endScreen : now;
            case Stretch::endScreen:
                return endScreen ? now : Stretch::between;
        }
        return now;
    }

    SceneRun& run_;
    SceneView view_;
    std::vector<Counts> counts_;
};

void Report(benchmark::State& state, const std::string& prefix, const FightCounter::Counts& c) {
    state.counters[prefix + "allocs_per_frame"] = c.flight.PerFrame();
    state.counters[prefix + "frames"] = static_cast<double>(c.flight.frames);
    state.counters[prefix + "frames_allocating"] = static_cast<double>(c.flight.allocating);
    state.counters[prefix + "most_in_a_frame"] = static_cast<double>(c.flight.most);
}

// The menu: 300 frames under a resting pointer, after 60 frames of settling. A fight: the second
// fight of the bot (idle: it touches nothing in flight) from the fighters' release to the
// knock-out, every frame of it, hits included. The first fight is the warm-up: the first of
// each event (a hit, a landing, a routine) sizes the kept lists and caches that later ones reuse,
// so its figures say what a cold start costs (`cold_fight_*`), not what a fight in play does.
// The knock-out and the end screen are counted apart, once per fight: those of the second won
// fight (`win_fight`, counted from 0), whose fireworks and ragdoll an earlier win warmed, and
// the first win's end screen (`first_win_end_screen_*`). `later_fights_*` sums the flights of
// every fight after the first (at least 8 fights are played).
void BM_SteadyFrameAllocations(benchmark::State& state) {
    Log::SetConsole(false);
    double menu = 0;
    // Enough fights for the later ones' sum to hold several levels and a win or two.
    constexpr int kFights = 8;
    FightCounter::Counts cold, warm, firstWin, win;
    StretchCount later;
    int winFight = -1, fights = 0;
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

        FightCounter counter(run);
        std::string error;
        if (!counter.Play(kFights, 2, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        cold = counter.Of(0);
        warm = counter.Of(1);
        int wins = 0;
        for (int i = 0; i < counter.Fights(); ++i) {
            if (!counter.Of(i).win) continue;
            if (++wins == 1) firstWin = counter.Of(i);
            if (wins == 2) {
                win = counter.Of(i);
                winFight = i;
            }
        }
        fights = counter.Fights();
        // Every fight after the warm-up, flights only, as one stretch.
        later = {};
        for (int i = 1; i < counter.Fights(); ++i) {
            const StretchCount& f = counter.Of(i).flight;
            later.frames += f.frames;
            later.allocating += f.allocating;
            later.allocations += f.allocations;
            later.most = std::max(later.most, f.most);
        }
    }
    state.counters["menu_allocs_per_frame"] = menu;
    Report(state, "fight_", warm);
    Report(state, "cold_fight_", cold);
    state.counters["later_fights_allocs_per_frame"] = later.PerFrame();
    state.counters["later_fights_frames"] = static_cast<double>(later.frames);
    state.counters["later_fights_frames_allocating"] = static_cast<double>(later.allocating);
    state.counters["fights"] = fights;
    state.counters["win_fight"] = winFight;
    if (winFight >= 0) {
        state.counters["knockout_allocs"] = static_cast<double>(win.knockOut.allocations);
        state.counters["knockout_frames"] = static_cast<double>(win.knockOut.frames);
        state.counters["end_screen_allocs_per_frame"] = win.endScreen.PerFrame();
        state.counters["end_screen_frames"] = static_cast<double>(win.endScreen.frames);
        state.counters["first_win_end_screen_allocs_per_frame"] = firstWin.endScreen.PerFrame();
    }
    Log::SetConsole(true);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
