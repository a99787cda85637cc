// The cost of the shared math: the fight simulator's simulated seconds per wall second with
// musl's math functions (every build now) against glibc's (native builds before), and the web
// build's under Node against the native one. The three play the same first 150 fights of seed 1,
// which every math decides alike, so they do the same work; each run's own wall time is used
// (start-up and the wasm compilation left out), and, as a measure a loaded machine disturbs less,
// each process's CPU time (start-up and compilation included). The runs alternate, so that a
// change of the machine's load meets all three. Run it pinned to one core:
// taskset -c 3 bench_same_math.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace {

constexpr int kFights = 150;

struct Rate {
    double simulated = 0;
    double wall = 0;
    double cpu = 0;
    double PerWallSecond() const { return wall > 0 ? simulated / wall : 0; }
    double PerCpuSecond() const { return cpu > 0 ? simulated / cpu : 0; }
};

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One run of `command` on a throwaway save: its simulated and wall seconds added to `rate`.
bool Play(const std::string& command, Rate& rate, std::string& error) {
    std::string folder = (std::filesystem::temp_directory_path() / "same-math.XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        error = "no throwaway folder";
        return false;
    }
    const std::string line = command + " --fights " + std::to_string(kFights) +
                             " --seed 1 --json --data-dir " + folder + " 2>/dev/null";
    const double cpuBefore = ChildrenCpuSeconds();
    FILE* pipe = popen(line.c_str(), "r");
    std::string out;
    char buffer[1 << 16];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pipe ? pclose(pipe) : -1;
    const double cpu = ChildrenCpuSeconds() - cpuBefore;
    std::filesystem::remove_all(folder);
    const auto j = nlohmann::json::parse(out, nullptr, false);
    if (status != 0 || j.is_discarded() || j.value("fights", 0) != kFights) {
        error = "'" + command + "' failed";
        return false;
    }
    rate.simulated += j["simulated_seconds"].get<double>();
    rate.wall += j["wall_seconds"].get<double>();
    rate.cpu += cpu;
    return true;
}

void BM_SimulatorSpeedByMath(benchmark::State& state) {
    const bool web = std::filesystem::exists(FIGHT_SIM_JS);
    const std::string node = std::string("node ") + FIGHT_SIM_JS;
    Rate musl, glibc, wasm;
    std::string error;
    for (auto _ : state) {
        if (!Play(FIGHT_SIM_EXE, musl, error) || !Play(FIGHT_SIM_GLIBC_EXE, glibc, error) ||
            (web && !Play(node, wasm, error))) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["musl_sim_s_per_wall_s"] = musl.PerWallSecond();
    state.counters["glibc_sim_s_per_wall_s"] = glibc.PerWallSecond();
    state.counters["musl_vs_glibc_wall"] = ratio(musl.PerWallSecond(), glibc.PerWallSecond());
    state.counters["musl_vs_glibc_cpu"] = ratio(musl.PerCpuSecond(), glibc.PerCpuSecond());
    if (web) {
        state.counters["web_sim_s_per_wall_s"] = wasm.PerWallSecond();
        state.counters["web_vs_native_wall"] = ratio(wasm.PerWallSecond(), musl.PerWallSecond());
        state.counters["web_vs_native_cpu"] = ratio(wasm.PerCpuSecond(), musl.PerCpuSecond());
    } else {
        state.SetLabel("no build/web/fight-sim.js (scripts/web.sh --no-serve builds it)");
    }
}
BENCHMARK(BM_SimulatorSpeedByMath)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
