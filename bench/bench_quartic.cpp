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
#include <vector>

#include "input_streams.hpp"
#include "library_api.hpp"
#include "library_vectors.hpp"
#include "lower_bound.hpp"
#include "per_call.hpp"
#include "registration.hpp"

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

void oursQuartic(benchmark::State& state, QuarticMix mix) {
    timeIntoReusedVector(state, quarticStream(mix),
                         [](const QuarticCoefficients& q, cstd_vectord* v) {
                             return cmath_solveQuartic(q.a, q.b, q.c, q.d, v);
                         });
}

void oursDispatcher(benchmark::State& state, QuarticMix mix) {
    timeIntoReusedVector(state, quarticStream(mix),
                         [](const QuarticCoefficients& q, cstd_vectord* v) {
                             const std::array<double, 5>& g = q.general;
                             return cmath_solveMaxDegreeQuartic(g[0], g[1], g[2], g[3], g[4], v);
                         });
}

void boost(benchmark::State& state, QuarticMix mix, bool general) {
    timeOverStream(state, quarticStream(mix), [general](const QuarticCoefficients& q) {
        const std::array<double, 5>& g = q.general;
        return general ? boost::math::tools::quartic_roots(g[0], g[1], g[2], g[3], g[4])
                       : boost::math::tools::quartic_roots(1.0, q.a, q.b, q.c, q.d);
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

void lowerBound(benchmark::State& state, QuarticMix mix, bool divided) {
    const std::vector<QuarticCoefficients>& stream = quarticStream(mix);
    runLowerBound(state, streamCalls(stream, divided), stream.size(),
                  {"no_root", "two_roots", "four_roots", ""});
}

// The quartic's and the dispatcher's peers and lower bound: on the monic
// coefficients, or on the general ones.
template <bool General>
void boostOn(benchmark::State& state, QuarticMix mix) {
    boost(state, mix, General);
}

template <bool General>
void gslComplexOn(benchmark::State& state, QuarticMix mix) {
    gslComplex(state, mix, General);
}

template <bool General>
void lowerBoundOn(benchmark::State& state, QuarticMix mix) {
    lowerBound(state, mix, General);
}

const bool registered = [] {
    const bool haveQuartic = exported(cmath_solveQuartic, "cmath_solveQuartic");
    const bool haveDispatcher =
        exported(cmath_solveMaxDegreeQuartic, "cmath_solveMaxDegreeQuartic");
    for (QuarticMix mix : {QuarticMix::Mixed, QuarticMix::FourRoots, QuarticMix::TwoRoots,
                           QuarticMix::NoRoot, QuarticMix::Repeated}) {
        registerMixes<QuarticMix>("quartic", {mix},
                                  {{"ours", haveQuartic ? oursQuartic : nullptr},
                                   {"boost", boostOn<false>},
                                   {"gsl_complex", gslComplexOn<false>},
                                   {"lower_bound", lowerBoundOn<false>}});
        registerMixes<QuarticMix>("dispatcher", {mix},
                                  {{"ours", haveDispatcher ? oursDispatcher : nullptr},
                                   {"boost", boostOn<true>},
                                   {"gsl_complex", gslComplexOn<true>},
                                   {"lower_bound", lowerBoundOn<true>}});
    }
    return true;
}();

}  // namespace
