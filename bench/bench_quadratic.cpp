// The quadratic solver against GSL's and Boost.Math's, and against its
// lower-bound kernel (one sqrt whenever the discriminant is not negative).
#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <boost/math/tools/roots.hpp>
#include <cstdint>
#include <string>

#include "case_shares.hpp"
#include "input_streams.hpp"
#include "library_api.hpp"
#include "lower_bound.hpp"
#include "per_call.hpp"

namespace {

using namespace zulbench;

// One pass solves the whole stream, and its length is handed to timePasses as the number of calls.
// The stream is fetched first, so building it stays out of the timing.
void ours(benchmark::State& state, QuadraticMix mix) {
    const std::vector<QuadraticCoefficients>& stream = quadraticStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const QuadraticCoefficients& q : stream) {
            // Scratch outputs, overwritten from one input to the next; only the status is kept.
            double root1;
            double root2;
            std::int32_t count;
            std::int32_t status = cmath_solveQuadratic(q.a, q.b, q.c, &root1, &root2, &count);
            benchmark::DoNotOptimize(status);
        }
    });
}

// GSL returns the number of real roots directly, so that count plays the part the status plays in
// ours.
void gsl(benchmark::State& state, QuadraticMix mix) {
    const std::vector<QuadraticCoefficients>& stream = quadraticStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const QuadraticCoefficients& q : stream) {
            double root1;
            double root2;
            int count = gsl_poly_solve_quadratic(q.a, q.b, q.c, &root1, &root2);
            benchmark::DoNotOptimize(count);
        }
    });
}

void boost(benchmark::State& state, QuadraticMix mix) {
    const std::vector<QuadraticCoefficients>& stream = quadraticStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const QuadraticCoefficients& q : stream) {
            // Boost returns both roots by value as a pair, NaN when there is no real root. The
            // function around this line is also called boost, but a name before :: is looked up
            // without regard to functions, so the namespace is still found.
            auto roots = boost::math::tools::quadratic_roots(q.a, q.b, q.c);
            benchmark::DoNotOptimize(roots);
        }
    });
}

// The calls are recorded once, untimed, and the same record feeds both the timed kernel and the
// case shares. The four names are matched by position to the recorded case counts, so their order
// must follow the recorder's numbering.
void lowerBound(benchmark::State& state, QuadraticMix mix) {
    const std::vector<QuadraticCoefficients>& stream = quadraticStream(mix);
    const StreamCalls recorded = streamCalls(stream);
    runLowerBound(state, recorded, stream.size());
    reportCaseShares(state, recorded, {"linear", "two_roots", "double_root", "no_root"},
                     stream.size());
}

const bool registered = [] {
    const bool haveOurs = exported(cmath_solveQuadratic, "cmath_solveQuadratic");
    for (QuadraticMix mix : {QuadraticMix::Mixed, QuadraticMix::TwoRoots, QuadraticMix::NoRoot,
                             QuadraticMix::DoubleRoot}) {
        // Gives names such as "quadratic/two_roots/ours", so one mix can be selected with all its
        // contenders.
        const std::string prefix = std::string("quadratic/") + name(mix) + "/";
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
