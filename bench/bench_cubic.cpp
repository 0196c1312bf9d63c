// The cubic solver against GSL's and Boost.Math's, and against its lower-bound
// kernel: acos, three cos and two sqrt for three distinct roots; sqrt and two
// pow for one root; one pow for a repeated root.
#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <boost/math/tools/cubic_roots.hpp>
#include <cstdint>

#include "input_streams.hpp"
#include "library_api.hpp"
#include "library_vectors.hpp"
#include "lower_bound.hpp"
#include "per_call.hpp"
#include "registration.hpp"

namespace {

using namespace zulbench;

// The output vector is made once, outside the timed loop, and reused for
// every call, as a caller solving many cubics would.
void ours(benchmark::State& state, CubicMix mix) {
    timeIntoReusedVector(state, cubicStream(mix), [](const CubicCoefficients& q, cstd_vectord* v) {
        return cmath_solveCubic(q.a, q.b, q.c, v);
    });
}

void gsl(benchmark::State& state, CubicMix mix) {
    timeOverStream(state, cubicStream(mix), [](const CubicCoefficients& q) {
        double x0;
        double x1;
        double x2;
        return gsl_poly_solve_cubic(q.a, q.b, q.c, &x0, &x1, &x2);
    });
}

void boost(benchmark::State& state, CubicMix mix) {
    timeOverStream(state, cubicStream(mix), [](const CubicCoefficients& q) {
        return boost::math::tools::cubic_roots(1.0, q.a, q.b, q.c);
    });
}

void lowerBound(benchmark::State& state, CubicMix mix) {
    const std::vector<CubicCoefficients>& stream = cubicStream(mix);
    runLowerBound(state, streamCalls(stream), stream.size(),
                  {"three_roots", "one_root", "repeated", ""});
}

const bool registered = [] {
    const bool haveOurs = exported(cmath_solveCubic, "cmath_solveCubic");
    registerAgainstPeers<CubicMix>(
        "cubic", {CubicMix::Mixed, CubicMix::ThreeRoots, CubicMix::OneRoot, CubicMix::Repeated},
        haveOurs ? ours : nullptr, gsl, boost, lowerBound);
    return true;
}();

}  // namespace
