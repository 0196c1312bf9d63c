// Reports which share of a stream's inputs took each case of a solver, so the
// results say which branches a figure covers.
#ifndef ZUL_BENCH_CASE_SHARES_HPP
#define ZUL_BENCH_CASE_SHARES_HPP

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

#include "math_calls.hpp"

namespace zulbench {

// Writes one counter "case_<name>" per named case; an empty name is skipped.
inline void reportCaseShares(benchmark::State& state, const StreamCalls& recorded,
                             const std::array<const char*, 4>& caseNames,
                             std::size_t streamLength) {
    for (std::size_t i = 0; i < caseNames.size(); ++i) {
        if (caseNames[i][0] != '\0') {
            state.counters[std::string("case_") + caseNames[i]] =
                static_cast<double>(recorded.caseCounts[i]) / static_cast<double>(streamLength);
        }
    }
}

}  // namespace zulbench

#endif
