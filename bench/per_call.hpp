// Per-call figures of a benchmark that makes `calls` calls per iteration.
//
// Every benchmark of this suite walks a whole input stream per iteration. The
// counters written here let the report turn each iteration's time into time
// per call, and say how many heap allocations one call made:
//   calls        calls per iteration (divide the iteration time by it)
//   allocs       heap allocations per call, counted over the timed loop
#ifndef ZUL_BENCH_PER_CALL_HPP
#define ZUL_BENCH_PER_CALL_HPP

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "alloc_counter.hpp"

namespace zulbench {

class PerCall {
public:
    // Construct right before the timed loop.
    PerCall(benchmark::State& state, std::size_t calls)
        : state_(state), calls_(calls), allocationsBefore_(zulbench_allocationCount()) {}

    // Call right after the timed loop.
    void finish() {
        const std::uint64_t allocations = zulbench_allocationCount() - allocationsBefore_;
        const double totalCalls =
            static_cast<double>(state_.iterations()) * static_cast<double>(calls_);
        state_.counters["calls"] = static_cast<double>(calls_);
        state_.counters["allocs"] = static_cast<double>(allocations) / totalCalls;
    }

private:
    benchmark::State& state_;
    std::size_t calls_;
    std::uint64_t allocationsBefore_;
};

// The usual body of a benchmark: one untimed warm-up pass (it fills the
// caches and lets a reused output vector grow once, as a user's would), then
// timed passes, each making `calls` calls. Without `warmUp` the first pass is
// timed too (where one pass takes seconds).
template <typename Pass>
void timePasses(benchmark::State& state, std::size_t calls, Pass&& pass, bool warmUp = true) {
    if (warmUp) {
        pass();
    }
    PerCall perCall(state, calls);
    for (auto _ : state) {
        pass();
    }
    perCall.finish();
}

// Timed passes of `call(element)` over every element of a stream, each
// result kept from being optimised away: the body of most benchmarks.
template <typename Element, typename Call>
void timeOverStream(benchmark::State& state, const std::vector<Element>& stream, Call call) {
    timePasses(state, stream.size(), [&stream, &call] {
        for (const Element& element : stream) {
            auto result = call(element);
            benchmark::DoNotOptimize(result);
        }
    });
}

}  // namespace zulbench

#endif
