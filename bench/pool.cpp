// A 10-object template spawned and despawned through a warm pool, against copying and
// destroying it each time. Allocations are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "framework/pool/pool_instantiator_standart.h"
#include "framework/pool/pool_standart.h"
#include "platform/scene/engine.h"

using namespace Platform;

namespace {
// Only ever grows. Each benchmark copies it just before its timed loop and reports the difference,
// so nothing needs to reset it.
long long allocations = 0;

// malloc(0) may return null, so a zero size asks for one byte and null is left to mean failure
// alone.
void* Allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 40 bytes at alignment 32 gives (40 + 31) / 32 * 32 = 64.
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms count and allocate by themselves instead of calling Allocate: its bad_alloc
// would leave a noexcept function and end the program. Here failure is a null result.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// Memory from malloc and from aligned_alloc is both released with free, so the delete forms can
// ignore size and alignment. If an operator new changes its source of memory, the matching deletes
// must change with it.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

// Gives each object of the crate a little work per frame. The angle restarts on enable, so a
// reused object does not go on from the value of its last use; a frame of 0.02 s adds 1.8.
struct Spinner : Component {
    float angle = 0;
    void OnEnable() override { angle = 0; }
    void Update() override { angle += 90.0f * GetTime().DeltaTime(); }
};

/// A template of a root and nine children, each with a component.
SceneObject& MakeCrate(Engine& engine) {
    SceneObject& crate = engine.CreateTemplate("Crate");
    crate.AddComponent<Spinner>();
    // Nine parts and the root make the ten objects, with ten Spinners in all.
    for (int i = 0; i < 9; ++i)
        engine.CreateTemplate("Part", &crate).AddComponent<Spinner>();
    return crate;
}

// Builds the pool on one object that also holds the instantiator, and names that object for both
// local and network spawns. The result refers to a component inside the engine, so it must not
// outlive the engine.
Vorn::IPool& MakePool(Engine& engine) {
    SceneObject& object = engine.CreateObject("Pool");
    object.AddComponent<Vorn::PoolInstantiatorStandart>();
    auto& pool = object.AddComponentWith<Vorn::PoolStandart>([&](Vorn::PoolStandart& p) {
        p.standartInstantiatorGO = object;
        p.networkInstantiatorGO = object;
    });
    // Gives the new components one frame before a caller uses the pool.
    engine.RunFrame();
    return pool;
}

// The library divides the counter by the iterations: 500 allocations over 100 iterations show as
// 5. The caller must read `before` after its warm-up, or the setup is spread over the result.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                       benchmark::Counter::kAvgIterations);
}

// The library may call this function several times with growing iteration counts, so each call
// builds and warms its own engine.
void BM_PooledSpawnDespawnAndFrame(benchmark::State& state) {
    Engine engine;
    SceneObject& crate = MakeCrate(engine);
    Vorn::IPool& pool = MakePool(engine);
    // One prepared crate is enough, since the loops hand each crate back before asking for the
    // next.
    pool.RequestPreSpawn(crate, 1, SpawnType::local, PreSpawnAmountMode::totalAmount, 0);
    for (int i = 0; i < 3; ++i) {  // warm every buffer on the path
        pool.Despawn(*pool.Spawn(crate), 0, SpawnType::local, DespawnType::pool);
        engine.RunFrame();
    }
    const long long before = allocations;
    for (auto _ : state) {
        SceneObject* go =
            pool.Spawn(crate, SpawnType::local, Vec3{1, 2, 3}, Quat::Identity(), true, nullptr);
        pool.Despawn(*go, 0, SpawnType::local, DespawnType::pool);
        engine.RunFrame();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PooledSpawnDespawnAndFrame);

// The same cycle without a frame in the loop, so the gap to the benchmark above shows what running
// the frame adds.
void BM_PooledSpawnDespawn(benchmark::State& state) {
    Engine engine;
    SceneObject& crate = MakeCrate(engine);
    Vorn::IPool& pool = MakePool(engine);
    pool.RequestPreSpawn(crate, 1, SpawnType::local, PreSpawnAmountMode::totalAmount, 0);
    pool.Despawn(*pool.Spawn(crate), 0, SpawnType::local, DespawnType::pool);
    const long long before = allocations;
    for (auto _ : state) {
        SceneObject* go =
            pool.Spawn(crate, SpawnType::local, Vec3{1, 2, 3}, Quat::Identity(), true, nullptr);
        pool.Despawn(*go, 0, SpawnType::local, DespawnType::pool);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PooledSpawnDespawn);

// The baseline without the pool. It warms up three times and runs one frame per iteration, like
// the pooled benchmark with a frame, so the two can be compared directly.
void BM_InstantiateDestroyAndFrame(benchmark::State& state) {
    Engine engine;
    SceneObject& crate = MakeCrate(engine);
    MakePool(engine);  // the same scene as the pooled case
    for (int i = 0; i < 3; ++i) {
        engine.Destroy(engine.Instantiate(crate, Vec3{1, 2, 3}, Quat::Identity()));
        engine.RunFrame();
    }
    const long long before = allocations;
    for (auto _ : state) {
        SceneObject& copy = engine.Instantiate(crate, Vec3{1, 2, 3}, Quat::Identity());
        engine.Destroy(copy);
        engine.RunFrame();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_InstantiateDestroyAndFrame);

}  // namespace

BENCHMARK_MAIN();
