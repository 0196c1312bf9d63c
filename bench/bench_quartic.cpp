// The quartic solver and the degree dispatcher against Boost.Math's quartic
// and GSL's general complex solver at degree 4, and against their lower-bound
// kernel: the resolvent cubic's calls plus the sqrt calls of the quadratic
// factors.
//
// The dispatcher gets the same quartics times a leading coefficient in
// [0.5, 2] of either sign, so it always takes its quartic branch; the peers
// get the same general coefficients.
#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <array>
#include <boost/math/tools/quartic_roots.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "case_shares.hpp"
#include "input_streams.hpp"
#include "library_api.hpp"
#include "lower_bound.hpp"
#include "per_call.hpp"

namespace {

using namespace zulbench;

// Ascending coefficients for GSL: of the monic quartic, or of the general one.
std::vector<std::array<double, 5>> ascending(const std::vector<QuarticCoefficients>& stream,
                                             bool general) {
    // Works on a copy, so the shared stream keeps its own order.
    std::vector<std::array<double, 5>> result;
    result.reserve(stream.size());
    for (const QuarticCoefficients& q : stream) {
        const std::array<double, 5>& g = q.general;
        // Both forms are stored leading coefficient first, while GSL wants the constant term
        // first, hence the reversal. For x^4 - 1 the monic form has a = b = c = 0 and d = -1 and
        // becomes {-1, 0, 0, 0, 1}.
        result.push_back(general ? std::array<double, 5>{g[4], g[3], g[2], g[1], g[0]}
                                 : std::array<double, 5>{q.d, q.c, q.b, q.a, 1.0});
    }
    return result;
}

// One root vector serves every call of every pass, so its construction and destruction stay
// outside the timing. It has to outlive timePasses, whose lambda holds it by reference.
void oursQuartic(benchmark::State& state, QuarticMix mix) {
    const std::vector<QuarticCoefficients>& stream = quarticStream(mix);
    cstd_vectord roots;
    cstd_vectord_construct(&roots, 0);
    timePasses(state, stream.size(), [&stream, &roots] {
        for (const QuarticCoefficients& q : stream) {
            std::int32_t status = cmath_solveQuartic(q.a, q.b, q.c, q.d, &roots);
            benchmark::DoNotOptimize(status);
        }
    });
    cstd_vectord_destruct(&roots);
}

// Differs from oursQuartic only in the entry point and in passing all five general coefficients,
// leading one first.
void oursDispatcher(benchmark::State& state, QuarticMix mix) {
    const std::vector<QuarticCoefficients>& stream = quarticStream(mix);
    cstd_vectord roots;
    cstd_vectord_construct(&roots, 0);
    timePasses(state, stream.size(), [&stream, &roots] {
        for (const QuarticCoefficients& q : stream) {
            const std::array<double, 5>& g = q.general;
            std::int32_t status = cmath_solveMaxDegreeQuartic(g[0], g[1], g[2], g[3], g[4], &roots);
            benchmark::DoNotOptimize(status);
        }
    });
    cstd_vectord_destruct(&roots);
}

// Boost has one entry point for both forms. In the monic case it still receives a leading
// coefficient, the constant 1.0, so it does whatever work it does for a general one.
void boost(benchmark::State& state, QuarticMix mix, bool general) {
    const std::vector<QuarticCoefficients>& stream = quarticStream(mix);
    timePasses(state, stream.size(), [&stream, general] {
        for (const QuarticCoefficients& q : stream) {
            const std::array<double, 5>& g = q.general;
            auto roots = general ? boost::math::tools::quartic_roots(g[0], g[1], g[2], g[3], g[4])
                                 : boost::math::tools::quartic_roots(1.0, q.a, q.b, q.c, q.d);
            benchmark::DoNotOptimize(roots);
        }
    });
}

// Reorders the coefficients before timing, so only the solve is measured. The temporary vector
// belongs to this run, unlike the cached stream it is made from.
void gslComplex(benchmark::State& state, QuarticMix mix, bool general) {
    const std::vector<std::array<double, 5>> coefficients = ascending(quarticStream(mix), general);
    // Sized by the number of coefficients, 5 for degree 4, not by the degree; the solve call must
    // pass the same 5.
    gsl_poly_complex_workspace* workspace = gsl_poly_complex_workspace_alloc(5);
    // Four complex roots as pairs of real and imaginary part, hence 8 doubles.
    std::array<double, 8> z{};
    timePasses(state, coefficients.size(), [&coefficients, workspace, &z] {
        for (const std::array<double, 5>& a : coefficients) {
            // GSL requires the last coefficient to be nonzero. It is 1.0 in the monic form and at
            // least 0.5 in magnitude in the general one.
            int status = gsl_poly_complex_solve(a.data(), 5, workspace, z.data());
            benchmark::DoNotOptimize(status);
            benchmark::DoNotOptimize(z);
        }
    });
    gsl_poly_complex_workspace_free(workspace);
}

// The flag goes to the recorder and tells the two entry points apart: false for the monic solver,
// true for the dispatcher, whose input has a leading coefficient.
void lowerBound(benchmark::State& state, QuarticMix mix, bool divided) {
    const std::vector<QuarticCoefficients>& stream = quarticStream(mix);
    const StreamCalls recorded = streamCalls(stream, divided);
    runLowerBound(state, recorded, stream.size());
    // The empty fourth name makes reportCaseShares skip that slot, so three shares are reported.
    reportCaseShares(state, recorded, {"no_root", "two_roots", "four_roots", ""}, stream.size());
}

// Registers two families over the same mixes before main starts. The trailing bool is stored with
// each benchmark and picks the monic or the general coefficients, so each family's peers see the
// same form as the library function they stand beside.
const bool registered = [] {
    const bool haveQuartic = exported(cmath_solveQuartic, "cmath_solveQuartic");
    const bool haveDispatcher =
        exported(cmath_solveMaxDegreeQuartic, "cmath_solveMaxDegreeQuartic");
    for (QuarticMix mix : {QuarticMix::Mixed, QuarticMix::FourRoots, QuarticMix::TwoRoots,
                           QuarticMix::NoRoot, QuarticMix::Repeated}) {
        const std::string quartic = std::string("quartic/") + name(mix) + "/";
        if (haveQuartic) {
            benchmark::RegisterBenchmark((quartic + "ours").c_str(), oursQuartic, mix);
        }
        benchmark::RegisterBenchmark((quartic + "boost").c_str(), boost, mix, false);
        benchmark::RegisterBenchmark((quartic + "gsl_complex").c_str(), gslComplex, mix, false);
        benchmark::RegisterBenchmark((quartic + "lower_bound").c_str(), lowerBound, mix, false);

        // The dispatcher's peers are registered even when the dispatcher itself is not exported,
        // as are those of the monic solver.
        const std::string dispatcher = std::string("dispatcher/") + name(mix) + "/";
        if (haveDispatcher) {
            benchmark::RegisterBenchmark((dispatcher + "ours").c_str(), oursDispatcher, mix);
        }
        benchmark::RegisterBenchmark((dispatcher + "boost").c_str(), boost, mix, true);
        benchmark::RegisterBenchmark((dispatcher + "gsl_complex").c_str(), gslComplex, mix, true);
        benchmark::RegisterBenchmark((dispatcher + "lower_bound").c_str(), lowerBound, mix, true);
    }
    return true;
}();

}  // namespace
