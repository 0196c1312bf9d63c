// The quadratic solver against GSL's and Boost.Math's, and against its
// lower-bound kernel (one sqrt whenever the discriminant is not negative).
#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <boost/math/tools/roots.hpp>
#include <cstdint>

#include "input_streams.hpp"
#include "library_api.hpp"
#include "lower_bound.hpp"
#include "per_call.hpp"
#include "registration.hpp"

namespace {

using namespace zulbench;

// The roots and their count go into locals of the lambda and are dropped; only the returned status
// is handed back to timeOverStream.
void ours(benchmark::State& state, QuadraticMix mix) {
    timeOverStream(state, quadraticStream(mix), [](const QuadraticCoefficients& q) {
        double root1;
        double root2;
        std::int32_t count;
        return cmath_solveQuadratic(q.a, q.b, q.c, &root1, &root2, &count);
    });
}

// GSL returns the number of real roots, and a double root counts as two: 1, -2, 1 returns 2 with
// both roots equal to 1.
void gsl(benchmark::State& state, QuadraticMix mix) {
    timeOverStream(state, quadraticStream(mix), [](const QuadraticCoefficients& q) {
        double root1;
        double root2;
        return gsl_poly_solve_quadratic(q.a, q.b, q.c, &root1, &root2);
    });
}

// Boost.Math returns the roots as a pair, and a pair of NaNs when neither is real, as for 1, 0, 1.
void boost(benchmark::State& state, QuadraticMix mix) {
    timeOverStream(state, quadraticStream(mix), [](const QuadraticCoefficients& q) {
        return boost::math::tools::quadratic_roots(q.a, q.b, q.c);
    });
}

void lowerBound(benchmark::State& state, QuadraticMix mix) {
    const std::vector<QuadraticCoefficients>& stream = quadraticStream(mix);
    // These case labels are not in the order of the mixes registered below, and "linear" has no
    // mix of its own.
    runLowerBound(state, streamCalls(stream), stream.size(),
                  {"linear", "two_roots", "double_root", "no_root"});
}

const bool registered = [] {
    const bool haveOurs = exported(cmath_solveQuadratic, "cmath_solveQuadratic");
    // The last four arguments share one signature, so swapping two would compile and mislabel the
    // rows. Null replaces only the first.
    registerAgainstPeers<QuadraticMix>("quadratic",
                                       {QuadraticMix::Mixed, QuadraticMix::TwoRoots,
                                        QuadraticMix::NoRoot, QuadraticMix::DoubleRoot},
                                       haveOurs ? ours : nullptr, gsl, boost, lowerBound);
    return true;
}();

}  // namespace
