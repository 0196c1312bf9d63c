// Counts the heap allocations made by the whole process.
//
// The benchmark binary replaces malloc and its relatives with thin wrappers
// around the C library's own allocator that count each call. Every shared
// library in the process (ours, its siblings, the peers) allocates through
// them, so a benchmark can report how many allocations one call makes.
#ifndef ZUL_BENCH_ALLOC_COUNTER_HPP
#define ZUL_BENCH_ALLOC_COUNTER_HPP

#include <cstdint>

extern "C" {
// Allocations (malloc, calloc, realloc, aligned forms) since the process began.
std::uint64_t zulbench_allocationCount(void);
}

#endif
