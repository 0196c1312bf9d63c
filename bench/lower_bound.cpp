// Replays recorded math calls, one tight loop per function.
//
// The calls are independent of one another here, unlike in a solver, where
// each call waits for the arithmetic that forms its argument; so the replay is
// a true lower bound: the time a solver would take if all its arithmetic,
// branching and memory traffic were free.
#include "lower_bound.hpp"

#include <cmath>

#include "per_call.hpp"

namespace zulbench {

double replayCalls(const MathCalls& calls) {
    double sum = 0.0;
    for (double v : calls.sqrtArgs) {
        sum += std::sqrt(v);
    }
    for (double v : calls.cbrtArgs) {
        sum += std::cbrt(v);
    }
    for (double v : calls.powArgs) {
        sum += std::pow(v, 0.3333333333333333);
    }
    for (double v : calls.acosArgs) {
        sum += std::acos(v);
    }
    for (double v : calls.cosArgs) {
        sum += std::cos(v);
    }
    return sum;
}

void runLowerBound(benchmark::State& state, const StreamCalls& recorded,
                   std::size_t streamLength) {
    timePasses(state, streamLength, [&recorded] {
        double sum = replayCalls(recorded.calls);
        benchmark::DoNotOptimize(sum);
    });
    state.counters["math_calls"] =
        static_cast<double>(recorded.calls.total()) / static_cast<double>(streamLength);
}

}  // namespace zulbench
