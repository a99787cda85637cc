// Void broadcasts to 1, 4 and 16 listeners, with no argument and with one int, through the
// messenger, a plain loop over std::function (the floor), Boost.Signals2 and libsigc++ 3.
// "allocs" is heap allocations per broadcast, counted by bench/allocation_counter.

#include <benchmark/benchmark.h>

#include <sigc++/sigc++.h>
#include <boost/signals2/signal.hpp>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "framework/messenger/messenger.h"

namespace {

using Vorn::Messenger;
using Vorn::MessengerMode;

// The no-argument and int benchmarks share this name, so each messenger benchmark takes its own
// listeners off again before it returns.
constexpr const char* kEvent = "COLLIDED_STATE_REFRESH";

// A listener that does a single addition, so that the time measured is mostly that of the
// dispatch.
struct Sink {
    long count = 0;
    void OnEvent() { ++count; }
    // Adding the argument itself, not 1, makes the total depend on the value passed.
    void OnInt(int v) { count += v; }
};

// A table the size of a game's, so that the lookup is not of a lone entry.
void FillTable() {
    // The library may call a benchmark function several times while it settles the iteration
    // count; the flag keeps those calls from adding the same 40 listeners again.
    static bool filled = false;
    if (filled) return;
    filled = true;
    // Static because these listeners are never removed: the object must live as long as their
    // registrations.
    static Sink other;
    for (int i = 0; i < 40; ++i)
        Messenger<>::AddListener("OTHER_EVENT_" + std::to_string(i), &other, &Sink::OnEvent);
}

// Takes the allocation count when made and reports the difference when destroyed, so its scope
// decides what is counted. Make it after the listeners are connected and let it end before they
// are removed, or that work is counted as the broadcasts'.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state)
        : state_(state), start_(CountedAllocations()) {}
    ~AllocationCounter() {
        // kAvgIterations divides by the iterations run: 200 allocations over 100 broadcasts show
        // as 2.
        state_.counters["allocs"] = benchmark::Counter(
            static_cast<double>(CountedAllocations() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long start_;
};

// Reads every count after the loop, so that the compiler cannot drop the listeners' work as
// unused. Four sinks after 10 broadcasts without an argument give 40.
long Total(const std::vector<Sink>& sinks) {
    long sum = 0;
    for (const Sink& s : sinks)
        sum += s.count;
    return sum;
}

// No argument ----------------------------------------------------------------------------------

void Floor_NoArg(benchmark::State& state) {
    // One sink per listener, sized once and never resized: the listeners keep references to the
    // elements, which a reallocation would leave dangling.
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void()>> listeners;
    for (Sink& s : sinks)
        listeners.emplace_back([&s] { s.OnEvent(); });
    // Starts after the vector of functions has grown, and is destroyed before that vector, being
    // declared later.
    AllocationCounter counter(state);
    for (auto _ : state)
        for (const auto& l : listeners)
            l();
    benchmark::DoNotOptimize(Total(sinks));
}

// The registrations outlast this function, unlike those of a local signal, so they must be removed
// before the sinks go; a later broadcast would otherwise reach destroyed objects.
void Messenger_NoArg(benchmark::State& state) {
    FillTable();
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks)
        Messenger<>::AddListener(kEvent, &s, &Sink::OnEvent);
    {
        // The inner block ends the count before the listeners are removed below.
        AllocationCounter counter(state);
        for (auto _ : state)
            Messenger<>::Broadcast(kEvent, MessengerMode::DONT_REQUIRE_LISTENER);
    }
    for (Sink& s : sinks)
        Messenger<>::RemoveListener(kEvent, &s, &Sink::OnEvent);
    benchmark::DoNotOptimize(Total(sinks));
}

// The same broadcast, but with the method given as a template argument when adding and removing,
// so it is fixed at compile time instead of passed as a pointer.
void MessengerNamed_NoArg(benchmark::State& state) {
    FillTable();
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks)
        Messenger<>::AddListener<&Sink::OnEvent>(kEvent, &s);
    {
        AllocationCounter counter(state);
        for (auto _ : state)
            Messenger<>::Broadcast(kEvent, MessengerMode::DONT_REQUIRE_LISTENER);
    }
    for (Sink& s : sinks)
        Messenger<>::RemoveListener<&Sink::OnEvent>(kEvent, &s);
    benchmark::DoNotOptimize(Total(sinks));
}

void Boost_NoArg(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    // Declared after the sinks and so destroyed before them, its connections with it; no explicit
    // disconnecting is needed.
    boost::signals2::signal<void()> signal;
    for (Sink& s : sinks)
        signal.connect([&s] { s.OnEvent(); });
    AllocationCounter counter(state);
    for (auto _ : state)
        signal();
    benchmark::DoNotOptimize(Total(sinks));
}

void Sigc_NoArg(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    sigc::signal<void()> signal;
    // mem_fun binds the sink by reference, so here too the sinks must outlive the signal.
    for (Sink& s : sinks)
        signal.connect(sigc::mem_fun(s, &Sink::OnEvent));
    AllocationCounter counter(state);
    for (auto _ : state)
        signal.emit();
    benchmark::DoNotOptimize(Total(sinks));
}

// One int argument -----------------------------------------------------------------------------

void Floor_Int(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(int)>> listeners;
    for (Sink& s : sinks)
        listeners.emplace_back([&s](int v) { s.OnInt(v); });
    AllocationCounter counter(state);
    int v = 0;
    for (auto _ : state)
        for (const auto& l : listeners)
            l(++v);
    benchmark::DoNotOptimize(Total(sinks));
}

void Messenger_Int(benchmark::State& state) {
    FillTable();
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks)
        Messenger<int>::AddListener(kEvent, &s, &Sink::OnInt);
    {
        AllocationCounter counter(state);
        int v = 0;
        // The value rises once per broadcast and all listeners get the same one: three broadcasts
        // to 4 listeners total 4 × (1 + 2 + 3) = 24.
        for (auto _ : state)
            Messenger<int>::Broadcast(kEvent, ++v, MessengerMode::DONT_REQUIRE_LISTENER);
    }
    for (Sink& s : sinks)
        Messenger<int>::RemoveListener(kEvent, &s, &Sink::OnInt);
    benchmark::DoNotOptimize(Total(sinks));
}

void MessengerNamed_Int(benchmark::State& state) {
    FillTable();
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (Sink& s : sinks)
        Messenger<int>::AddListener<&Sink::OnInt>(kEvent, &s);
    {
        AllocationCounter counter(state);
        int v = 0;
        for (auto _ : state)
            Messenger<int>::Broadcast(kEvent, ++v, MessengerMode::DONT_REQUIRE_LISTENER);
    }
    for (Sink& s : sinks)
        Messenger<int>::RemoveListener<&Sink::OnInt>(kEvent, &s);
    benchmark::DoNotOptimize(Total(sinks));
}

void Boost_Int(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    boost::signals2::signal<void(int)> signal;
    for (Sink& s : sinks)
        signal.connect([&s](int v) { s.OnInt(v); });
    AllocationCounter counter(state);
    int v = 0;
    for (auto _ : state)
        signal(++v);
    benchmark::DoNotOptimize(Total(sinks));
}

void Sigc_Int(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    sigc::signal<void(int)> signal;
    for (Sink& s : sinks)
        signal.connect(sigc::mem_fun(s, &Sink::OnInt));
    AllocationCounter counter(state);
    int v = 0;
    for (auto _ : state)
        signal.emit(++v);
    benchmark::DoNotOptimize(Total(sinks));
}

// Pasted after BENCHMARK(...), whose result takes the chained calls; each Arg becomes a run of its
// own, read back as state.range(0).
#define LISTENER_COUNTS ->Arg(1)->Arg(4)->Arg(16)
BENCHMARK(Floor_NoArg) LISTENER_COUNTS;
BENCHMARK(Messenger_NoArg) LISTENER_COUNTS;
BENCHMARK(MessengerNamed_NoArg) LISTENER_COUNTS;
BENCHMARK(Sigc_NoArg) LISTENER_COUNTS;
BENCHMARK(Boost_NoArg) LISTENER_COUNTS;
BENCHMARK(Floor_Int) LISTENER_COUNTS;
BENCHMARK(Messenger_Int) LISTENER_COUNTS;
BENCHMARK(MessengerNamed_Int) LISTENER_COUNTS;
BENCHMARK(Sigc_Int) LISTENER_COUNTS;
BENCHMARK(Boost_Int) LISTENER_COUNTS;

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
