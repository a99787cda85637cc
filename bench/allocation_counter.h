#pragma once

#include <cstdio>

/// Heap allocations counted by the replaced global operator new of the benchmark that links
/// `bench_allocation_counter`; over-aligned blocks count too.
long CountedAllocations();

/// Where allocations come from: while a trace is open, every counted allocation keeps its call
/// stack (in room reserved when the trace opens, so that tracing allocates nothing itself; past
/// `capacity` allocations only count). A tool for finding sites, not for timing.
void OpenAllocationTrace(int capacity = 4096);
void CloseAllocationTrace();
/// Drops what was traced since the mark (a frame that turned out not to be wanted).
int AllocationTraceMark();
void RewindAllocationTrace(int mark);
/// The traced allocations by site (the innermost frame of the tree's own code, and the game's or
/// framework's frame that led there), then by call stack (`depth` frames outside the allocator
/// and the standard library), most frequent first, symbolised with addr2line (file, line,
/// inlined callers). Clears the trace.
void WriteAllocationTrace(std::FILE* out, int depth = 6);
