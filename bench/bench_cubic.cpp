// The cubic solver against GSL's and Boost.Math's, and against its lower-bound
// kernel: acos, three cos and two sqrt for three distinct roots; sqrt and two
// pow for one root; one pow for a repeated root.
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

// The output vector is made once, outside the timed loop, and reused for
// every call, as a caller solving many cubics would.
void ours(benchmark::State& state, CubicMix mix) {
    const std::vector<CubicCoefficients>& stream = cubicStream(mix);
    cstd_vectord roots;
    cstd_vectord_construct(&roots, 0);
    timePasses(state, stream.size(), [&stream, &roots] {
        for (const CubicCoefficients& q : stream) {
            std::int32_t status = cmath_solveCubic(q.a, q.b, q.c, &roots);
            benchmark::DoNotOptimize(status);
        }
    });
    cstd_vectord_destruct(&roots);
}

void gsl(benchmark::State& state, CubicMix mix) {
    const std::vector<CubicCoefficients>& stream = cubicStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const CubicCoefficients& q : stream) {
            double x0;
            double x1;
            double x2;
            int count = gsl_poly_solve_cubic(q.a, q.b, q.c, &x0, &x1, &x2);
            benchmark::DoNotOptimize(count);
        }
    });
}

void boost(benchmark::State& state, CubicMix mix) {
    const std::vector<CubicCoefficients>& stream = cubicStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const CubicCoefficients& q : stream) {
            auto roots = boost::math::tools::cubic_roots(1.0, q.a, q.b, q.c);
            benchmark::DoNotOptimize(roots);
        }
    });
}

void lowerBound(benchmark::State& state, CubicMix mix) {
    const std::vector<CubicCoefficients>& stream = cubicStream(mix);
    const StreamCalls recorded = streamCalls(stream);
    runLowerBound(state, recorded, stream.size());
    reportCaseShares(state, recorded, {"three_roots", "one_root", "repeated", ""}, stream.size());
}

const bool registered = [] {
    const bool haveOurs = exported(cmath_solveCubic, "cmath_solveCubic");
    for (CubicMix mix :
         {CubicMix::Mixed, CubicMix::ThreeRoots, CubicMix::OneRoot, CubicMix::Repeated}) {
        const std::string prefix = std::string("cubic/") + name(mix) + "/";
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
