/*
 * Replaces the global operator new and delete to count allocations and, while a trace is open, to
 * keep the call stack of each. The allocation functions call Record, which stores raw return
 * addresses in a buffer that OpenAllocationTrace sizes beforehand. Names are looked up only in
 * WriteAllocationTrace, which runs addr2line, groups the stacks, prints the most frequent first
 * and empties the trace. The counters and flags are plain globals without locks, so tracing relies
 * on one thread allocating at a time.
 */
#include "bench/allocation_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {
// Initialised before any code runs, so allocations made by static constructors count too.
long allocations = 0;

// backtrace fills from the innermost call outwards, so a deeper stack loses its outermost frames.
constexpr int kTraceDepth = 28;
struct TracedStack {
    void* frames[kTraceDepth];
    int count;
};
// Plain malloc'd room: the trace must not reach operator new while it records.
TracedStack* traced = nullptr;
int tracedCapacity = 0;
int tracedCount = 0;
bool tracing = false;
bool inTrace = false;

// Stores the current stack in the next free slot. backtrace may allocate, and `inTrace` stops that
// nested call from recording in turn. Once the buffer is full, further stacks are dropped while
// `allocations` goes on counting.
void Record() {
    if (!tracing || inTrace || tracedCount >= tracedCapacity) return;
    inTrace = true;
    TracedStack& s = traced[tracedCount++];
    s.count = backtrace(s.frames, kTraceDepth);
    inTrace = false;
}

// Out of line, so that the compiler does not pair the free with a new it can see.
[[gnu::noinline]] void Release(void* p) noexcept {
    std::free(p);
}

// One resolved frame: `place` is a source file with its line for the executable's own code, or the
// library's path for an address in a shared library.
struct Symbol {
    std::string function;
    std::string place;
};

// A source path from the tree's top ("platform/scene/engine.cpp:12"), whatever folder it was
// built in.
std::string TreePath(const std::string& place) {
    // The list's order decides, not the position in the path:
    // "/home/u/game/platform/scene/engine.cpp:12" matches "/platform/" first and becomes
    // "platform/scene/engine.cpp:12". `at + 1` drops the leading slash.
    for (const char* top :
         {"/platform/", "/framework/", "/game/", "/content/", "/apps/", "/bench/", "/tests/"})
        if (const auto at = place.rfind(top); at != std::string::npos) return place.substr(at + 1);
    return place;
}

// addr2line over the executable's own addresses (it is position independent: relative to its
// load address). Addresses in shared libraries are named by the library.
std::map<void*, std::vector<Symbol>> Symbolise(const std::vector<void*>& addresses) {
    std::map<void*, std::vector<Symbol>> out;
    Dl_info self{};
    // Looking up this very function gives the executable's load address; an address with the same
    // base belongs to the executable.
    dladdr(reinterpret_cast<void*>(&Symbolise), &self);
    std::vector<void*> own;
    for (void* a : addresses) {
        Dl_info info{};
        if (dladdr(a, &info) && info.dli_fbase == self.dli_fbase) {
            own.push_back(a);
        } else {
            const char* lib = info.dli_fname ? info.dli_fname : "?";
            out[a] = {{info.dli_sname ? info.dli_sname : "?", lib}};
        }
    }
    if (own.empty()) return out;
    // -a heads each address's chain (the inlined functions, innermost first) with the address.
    std::string command = "addr2line -a -C -f -i -e /proc/" + std::to_string(getpid()) + "/exe";
    for (void* a : own) {
        // Return addresses point past the call: step back into it.
        const auto offset =
            reinterpret_cast<uintptr_t>(a) - reinterpret_cast<uintptr_t>(self.dli_fbase) - 1;
        // With a load address of 0x555500000000, the return address 0x555500001240 is passed as
        // 0x123f.
        char hex[32];
        std::snprintf(hex, sizeof hex, " 0x%lx", static_cast<unsigned long>(offset));
        command += hex;
    }
    // One process resolves all the addresses. If it cannot start, only the library frames have
    // names, and the writer skips the others.
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char line[4096];
    // Position in `own` of the address being read. addr2line answers in the order of its
    // arguments, so each heading moves on by one.
    long index = -1;
    while (std::fgets(line, sizeof line, p)) {
        std::string text(line, strcspn(line, "\n"));
        // Lines other than a heading come in pairs, function and then place. An address with
        // inlined calls has several pairs, and each becomes a Symbol.
        if (text.rfind("0x", 0) == 0) {
            ++index;
            continue;
        }
        if (index < 0 || index >= static_cast<long>(own.size())) break;
        std::string function = text;
        if (!std::fgets(line, sizeof line, p)) break;
        std::string place(line, strcspn(line, "\n"));
        place = TreePath(place);
        out[own[static_cast<size_t>(index)]].push_back({function, place});
    }
    pclose(p);
    return out;
}

// Frames of the allocator and the standard library's containers say nothing about the site.
bool Machinery(const Symbol& s) {
    // VORN_ALLOC_TRACE_RAW: every frame, the allocator's own included.
    static const bool raw = std::getenv("VORN_ALLOC_TRACE_RAW") != nullptr;
    if (raw) return false;
    static const char* const kSkip[] = {"operator new",
                                        "Record",
                                        "_Znwm",
                                        "__gnu_cxx::",
                                        "std::allocator",
                                        "std::__new_allocator",
                                        "std::allocator_traits",
                                        "std::_Vector_base",
                                        "std::_Function_base",
                                        "std::function<",
                                        "std::__cxx11::basic_string",
                                        "std::basic_string",
                                        "std::_Hashtable",
                                        "std::__detail::",
                                        "std::make_unique",
                                        "std::make_shared",
                                        "std::__shared",
                                        "std::shared_ptr",
                                        "std::__allocate_shared",
                                        "std::vector<",
                                        "std::_Sp_",
                                        "std::_Deque",
                                        "std::deque<"};
    // The text may stand anywhere in the name, parameter types included, so `Sum(std::vector<int>
    // const&)` counts as machinery too.
    for (const char* k : kSkip)
        if (s.function.find(k) != std::string::npos) return true;
    return s.place.find("/usr/include/") != std::string::npos;
}

}  // namespace

long CountedAllocations() {
    return allocations;
}

// Starts an empty trace with room for `capacity` stacks and discards the previous one. Tracing
// stops before the old buffer is freed, and starts again only when the new one is in place. If
// malloc fails the capacity is 0, so Record stores nothing.
void OpenAllocationTrace(int capacity) {
    CloseAllocationTrace();
    std::free(traced);
    traced = static_cast<TracedStack*>(std::malloc(sizeof(TracedStack) * capacity));
    tracedCapacity = traced ? capacity : 0;
    tracedCount = 0;
    // The first backtrace loads the unwinder: not inside a traced allocation.
    void* warm[2];
    backtrace(warm, 2);
    tracing = true;
}

// The number of stacks so far, to be handed to RewindAllocationTrace: with a mark of 40 and 55
// stacks now, rewinding drops the last 15.
int AllocationTraceMark() {
    return tracedCount;
}

// A negative mark, or one not below the current count, changes nothing. The total in `allocations`
// is not wound back.
void RewindAllocationTrace(int mark) {
    if (mark >= 0 && mark < tracedCount) tracedCount = mark;
}

// The stacks stay in the buffer, so they can still be written afterwards.
void CloseAllocationTrace() {
    tracing = false;
}

// Tracing is off in here because the strings and maps below allocate and would add to the trace
// being read. Those allocations still raise CountedAllocations(), so read that before calling
// this.
void WriteAllocationTrace(std::FILE* out, int depth) {
    const bool was = tracing;
    tracing = false;
    std::vector<void*> all;
    for (int i = 0; i < tracedCount; ++i)
        all.insert(all.end(), traced[i].frames, traced[i].frames + traced[i].count);
    // Stacks share many frames; sorting and removing duplicates has each address resolved once.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    const auto symbols = Symbolise(all);
    // By site: the innermost frame of our own code, and the outermost frame of the game or the
    // framework that led there (what happened); then the whole stacks, `depth` frames each.
    std::map<std::string, int> sites, stacks;
    for (int i = 0; i < tracedCount; ++i) {
        std::string key, inner, cause;
        int kept = 0;
        // Frame 0 lies in the code that called backtrace, so it is left out.
        for (int f = 1; f < traced[i].count; ++f) {
            auto it = symbols.find(traced[i].frames[f]);
            if (it == symbols.end()) continue;
            for (const Symbol& s : it->second) {
                // Machinery is skipped only until the first frame is kept; later container frames
                // stay, so the printed chain has no gaps there.
                if (kept == 0 && Machinery(s)) continue;
                if (inner.empty() && s.place.find("/usr/") == std::string::npos &&
                    s.place.rfind("bench/allocation_counter", 0) != 0)
                    inner = s.function.substr(0, 100) + " (" + s.place + ")";
                // Frames run from inner to outer and `cause` is overwritten at each match, so it
                // ends as the outermost one, whereas `inner` keeps its first.
                if (s.place.rfind("game/", 0) == 0 || s.place.rfind("framework/", 0) == 0 ||
                    s.place.rfind("content/", 0) == 0)
                    cause = s.function.substr(0, 100) + " (" + s.place + ")";
                // `depth` limits the text but not the search for `cause`. Stacks that agree in
                // their first `depth` kept frames share a key and are counted together.
                if (kept < depth)
                    key += "    " + s.function.substr(0, 160) + "  (" + s.place + ")\n";
                ++kept;
            }
        }
        ++sites["  " + inner + "\n      from " + (cause.empty() ? "the engine" : cause) + "\n"];
        ++stacks[key];
    }
    auto write = [out](const std::map<std::string, int>& groups) {
        std::vector<std::pair<int, std::string>> sorted;
        for (auto& [k, n] : groups)
            sorted.emplace_back(n, k);
        // The map delivers its keys in order and the sort is stable, so groups with equal counts
        // stay alphabetical.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& [n, k] : sorted)
            std::fprintf(out, "%5d x%s", n, k.c_str());
    };
    std::fprintf(out, "%d traced allocations at %zu sites%s\n", tracedCount, sites.size(),
                 tracedCount >= tracedCapacity ? " (the trace is full)" : "");
    write(sites);
    std::fprintf(out, "\nby call stack:\n");
    write(stacks);
    // Cleared only after the heading has printed the count; the next trace then starts at the
    // first slot.
    tracedCount = 0;
    tracing = was;
}

// The standard library's array and nothrow forms call this one by default, so they are counted as
// well. A size of 0 asks for 1 byte, since malloc(0) may return null, which would look like a
// failure.
void* operator new(std::size_t size) {
    ++allocations;
    Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    Release(p);
}
// free needs no size, so the sized forms ignore it.
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    Record();
    const auto a = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, always adding at least one byte: with 64, a size
    // of 100 takes 128, 64 also takes 128, and 0 takes 64 rather than nothing.
    if (void* p = std::aligned_alloc(a, (size / a + 1) * a)) return p;
    throw std::bad_alloc();
}
// Memory from aligned_alloc is returned with free as well, so the aligned forms share Release.
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
