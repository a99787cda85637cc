// Fights per wall second of the fight simulator's lab on 1, 4, 8 and all allowed cores, each worker
// a process of its own, and the workers' memory: flat, whatever the number of fights.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/fight_sim/allowed_cores.h"

namespace {

struct LabRun {
    double wallSeconds = 0;
    long fights = 0;
    double peakMb = 0;
    double growthMb = 0;
};

LabRun Play(int players, int fights, int jobs) {
    const std::string command = std::string(FIGHT_SIM_EXE) + " --players " +
                                std::to_string(players) + " --fights " + std::to_string(fights) +
                                " --jobs " + std::to_string(jobs) + " --json";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[1 << 16];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    if (pipe) pclose(pipe);
    LabRun r;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto j = nlohmann::json::parse(out, nullptr, false);
    if (j.is_discarded()) return r;
    r.fights = j["runs"][0]["stats"]["fights"].get<long>();
    r.peakMb = j["timing"]["max_worker_peak_kb"].get<double>() / 1024;
    r.growthMb = j["timing"]["mean_worker_growth_kb"].get<double>() / 1024;
    return r;
}

double& OneCoreRate() {
    static double rate = 0;
    return rate;
}

// Three players per worker of 20 fights each, so every worker stays busy nearly to the end.
void BM_LabFightsPerWallSecond(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    LabRun last;
    double wall = 0;
    long fights = 0;
    for (auto _ : state) {
        last = Play(3 * jobs, 20, jobs);
        wall += last.wallSeconds;
        fights += last.fights;
    }
    const double rate = wall > 0 ? fights / wall : 0;
    if (jobs == 1) OneCoreRate() = rate;
    state.counters["fights_per_wall_s"] = rate;
    if (OneCoreRate() > 0) state.counters["scaling_efficiency"] = rate / (jobs * OneCoreRate());
    state.counters["worker_peak_mb"] = last.peakMb;
    state.counters["worker_growth_mb"] = last.growthMb;
}
BENCHMARK(BM_LabFightsPerWallSecond)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(AllowedCores())
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// One worker, few and many fights: its peak memory should not grow with them.
void BM_LabWorkerMemory(benchmark::State& state) {
    LabRun last;
    for (auto _ : state)
        last = Play(1, static_cast<int>(state.range(0)), 1);
    state.counters["worker_peak_mb"] = last.peakMb;
    state.counters["worker_growth_mb"] = last.growthMb;
}
BENCHMARK(BM_LabWorkerMemory)->Arg(10)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
