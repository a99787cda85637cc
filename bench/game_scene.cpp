// Simulated seconds per wall second of the whole game scene played by the simulator's bot,
// against the same scene's physics alone (the fighters falling and resting, nothing else
// running), the floor under what the game adds.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "apps/fight_sim/sim_session.h"
#include "content/game_scene/game_scene.h"
#include "framework/core/reset_for_tests.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_client.h"
#include "platform/storage/settings_store.h"

using namespace Platform;

namespace {

void BM_FullGameScene(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "bench-game-scene";
    double simulated = 0;
    size_t fights = 0;
    long memory = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        Vorn::ResetFrameworkForTests();
        SimOptions options;
        options.fights = static_cast<int>(state.range(0));
        options.dataDir = folder.string();
        const SessionSummary s = RunSimSession(options, nullptr);
        simulated += s.simulatedSeconds;
        fights += s.fights.size();
        memory = s.memoryAtEndKb - s.memoryAfterFirstTenthKb;
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["fights"] = static_cast<double>(fights);
    state.counters["rss_growth_kb"] = static_cast<double>(memory);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FullGameScene)->Arg(20)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_GameScenePhysicsOnly(benchmark::State& state) {
    Log::SetConsole(false);
    const double seconds = 600;
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Vorn::ResetFrameworkForTests();
        const auto file = std::filesystem::temp_directory_path() / "bench-physics-only.json";
        std::filesystem::remove(file);
        SettingsStore store(file);
        SettingsStore::CurrentScope scope(store);
        AnalyticsClient analytics(AnalyticsClient::Config{});
        AnalyticsClient::CurrentScope analyticsScope(analytics);
        Engine engine(EngineConfig{.frameLength = kSimFrameLength});
        {
            Engine::BuildScope build(engine);
            BuildGameScene(engine);
        }
        // Everything but the bodies and their colliders stops.
        for (SceneObject* root : engine.RootObjects())
            for (Component* c : root->GetComponentsInChildren<Component>(true))
                if (!dynamic_cast<Rigidbody*>(c) && !dynamic_cast<Collider*>(c))
                    c->SetEnabled(false);
        state.ResumeTiming();
        engine.RunFor(seconds);
        simulated += engine.GetTime().TimeSinceStart();
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    Log::SetConsole(true);
}
BENCHMARK(BM_GameScenePhysicsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
