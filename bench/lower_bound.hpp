// The lower-bound kernel of a closed-form solver: the math-library calls that
// its formulas make on a stream (math_calls.hpp), and nothing else.
#ifndef ZUL_BENCH_LOWER_BOUND_HPP
#define ZUL_BENCH_LOWER_BOUND_HPP

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "case_shares.hpp"
#include "math_calls.hpp"

namespace zulbench {

// Makes every recorded call once and returns the sum of the results, so that
// no call can be left out by the optimiser.
double replayCalls(const MathCalls& calls);

// A benchmark body: replays the calls of one pass over a stream of
// `streamLength` inputs per iteration, and reports the time per input.
void runLowerBound(benchmark::State& state, const StreamCalls& recorded, std::size_t streamLength);

// The same, then the share of the stream's inputs that took each case of the
// solver (reportCaseShares).
inline void runLowerBound(benchmark::State& state, const StreamCalls& recorded,
                          std::size_t streamLength,
                          const std::array<const char*, 4>& caseNames) {
    runLowerBound(state, recorded, streamLength);
    reportCaseShares(state, recorded, caseNames, streamLength);
}

}  // namespace zulbench

#endif
