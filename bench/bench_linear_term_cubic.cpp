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

#include "input_streams.hpp"
#include "library_api.hpp"
#include "lower_bound.hpp"
#include "per_call.hpp"
#include "registration.hpp"

namespace {

using namespace zulbench;

void ours(benchmark::State& state, LinearTermCubicMix mix) {
    timeOverStream(state, linearTermCubicStream(mix), [](const LinearTermCubicCoefficients& e) {
        double x;
        return cmath_solveForYEqualsXPlusXXXKMinusC(e.c, e.k, &x);
    });
}

void gsl(benchmark::State& state, LinearTermCubicMix mix) {
    timeOverStream(state, linearTermCubicStream(mix), [](const LinearTermCubicCoefficients& e) {
        const double invk = 1.0 / e.k;
        double x0;
        double x1;
        double x2;
        return gsl_poly_solve_cubic(0.0, invk, -(invk * e.c), &x0, &x1, &x2);
    });
}

void boost(benchmark::State& state, LinearTermCubicMix mix) {
    timeOverStream(state, linearTermCubicStream(mix), [](const LinearTermCubicCoefficients& e) {
        return boost::math::tools::cubic_roots(e.k, 0.0, 1.0, -e.c);
    });
}

void lowerBound(benchmark::State& state, LinearTermCubicMix mix) {
    const std::vector<LinearTermCubicCoefficients>& stream = linearTermCubicStream(mix);
    runLowerBound(state, streamCalls(stream), stream.size(),
                  {"zero", "cardano", "trigonometric", "cubic_solver"});
}

const bool registered = [] {
    const bool haveOurs = exported(cmath_solveForYEqualsXPlusXXXKMinusC,
                                   "cmath_solveForYEqualsXPlusXXXKMinusC");
    registerAgainstPeers<LinearTermCubicMix>(
        "linear_term_cubic",
        {LinearTermCubicMix::Mixed, LinearTermCubicMix::Cardano,
         LinearTermCubicMix::Trigonometric, LinearTermCubicMix::CubicSolver},
        haveOurs ? ours : nullptr, gsl, boost, lowerBound);
    return true;
}();

}  // namespace
