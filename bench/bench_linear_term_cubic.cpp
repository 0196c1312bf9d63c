// The solver for k*x^3 + x - c = 0 against the general cubic solvers of GSL
// (on the monic form x^3 + x/k - c/k, as a caller would have to write it) and
// Boost.Math (on k*x^3 + 0*x^2 + x - c directly), and against its lower-bound
// kernel: sqrt and cbrt in the Cardano form; sqrt((t*t)*t), acos, cos and
// sqrt(t) in the trigonometric form; sqrt((t*t)*t) and the cubic's one-root
// calls beyond it.
#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <boost/math/tools/cubic_roots.hpp>
#include <cstdint>
#include <string>

#include "case_shares.hpp"
#include "input_streams.hpp"
#include "library_api.hpp"
#include "lower_bound.hpp"
#include "per_call.hpp"

namespace {

using namespace zulbench;

void ours(benchmark::State& state, LinearTermCubicMix mix) {
    const std::vector<LinearTermCubicCoefficients>& stream = linearTermCubicStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const LinearTermCubicCoefficients& e : stream) {
            double x;
            std::int32_t status = cmath_solveForYEqualsXPlusXXXKMinusC(e.c, e.k, &x);
            benchmark::DoNotOptimize(status);
        }
    });
}

void gsl(benchmark::State& state, LinearTermCubicMix mix) {
    const std::vector<LinearTermCubicCoefficients>& stream = linearTermCubicStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const LinearTermCubicCoefficients& e : stream) {
            const double invk = 1.0 / e.k;
            double x0;
            double x1;
            double x2;
            int count = gsl_poly_solve_cubic(0.0, invk, -(invk * e.c), &x0, &x1, &x2);
            benchmark::DoNotOptimize(count);
        }
    });
}

void boost(benchmark::State& state, LinearTermCubicMix mix) {
    const std::vector<LinearTermCubicCoefficients>& stream = linearTermCubicStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const LinearTermCubicCoefficients& e : stream) {
            auto roots = boost::math::tools::cubic_roots(e.k, 0.0, 1.0, -e.c);
            benchmark::DoNotOptimize(roots);
        }
    });
}

void lowerBound(benchmark::State& state, LinearTermCubicMix mix) {
    const std::vector<LinearTermCubicCoefficients>& stream = linearTermCubicStream(mix);
    const StreamCalls recorded = streamCalls(stream);
    runLowerBound(state, recorded, stream.size());
    reportCaseShares(state, recorded, {"zero", "cardano", "trigonometric", "cubic_solver"},
                     stream.size());
}

const bool registered = [] {
    const bool haveOurs = exported(cmath_solveForYEqualsXPlusXXXKMinusC,
                                   "cmath_solveForYEqualsXPlusXXXKMinusC");
    for (LinearTermCubicMix mix : {LinearTermCubicMix::Mixed, LinearTermCubicMix::Cardano,
                                   LinearTermCubicMix::Trigonometric,
                                   LinearTermCubicMix::CubicSolver}) {
        const std::string prefix = std::string("linear_term_cubic/") + name(mix) + "/";
        if (haveOurs) {
            benchmark::RegisterBenchmark((prefix + "ours").c_str(), ours, mix);
        }
        benchmark::RegisterBenchmark((prefix + "gsl").c_str(), gsl, mix);
        benchmark::RegisterBenchmark((prefix + "boost").c_str(), boost, mix);
        benchmark::RegisterBenchmark((prefix + "lower_bound").c_str(), lowerBound, mix);
    }
    return true;
}();

}  // namespace
