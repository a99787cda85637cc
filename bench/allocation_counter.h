#pragma once

/// Heap allocations counted by the replaced global operator new of the benchmark that links
/// `bench_allocation_counter`; over-aligned blocks count too.
long CountedAllocations();
