// The third-order fit, array and vector forms, from 10^3 to 10^7 points,
// against GSL's general least-squares solver on the same design (columns 1, x,
// x^2, x^3; the design matrix is built outside the timing, so GSL is timed on
// the solve alone), and against the reference loops of fit_kernels.hpp. One
// call per iteration; single-threaded.
#include <benchmark/benchmark.h>
#include <gsl/gsl_multifit.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fit_kernels.hpp"
#include "input_streams.hpp"
#include "library_api.hpp"
#include "per_call.hpp"
#include "registration.hpp"

namespace {

using namespace zulbench;

// The timed pass is a single fit whatever its size, so a row's time grows with the number of
// points. The counter puts that number beside the time: dividing one by the other gives the cost
// per point.
void reportPoints(benchmark::State& state, std::size_t count) {
    state.counters["points"] = static_cast<double>(count);
}

void oursArray(benchmark::State& state, std::size_t count) {
    // Fetched before timing starts, so building the points is never part of the measured pass. The
    // same holds in the other variants here.
    const std::vector<cmath_vect>& points = fitPoints(count);
    timePasses(state, 1, [&points, count] {
        double a3;
        double a2;
        double a1;
        double a0;
        // The array form takes a 32-bit count. The largest size registered below, 10000000, is
        // well under the limit of 2147483647, so the cast loses nothing.
        std::int32_t status = cmath_fitThirdOrderPolynomial(
            points.data(), static_cast<std::int32_t>(count), &a3, &a2, &a1, &a0);
        benchmark::DoNotOptimize(status);
    });
    reportPoints(state, count);
}

void oursVector(benchmark::State& state, std::size_t count) {
    const std::vector<cmath_vect>& points = fitPoints(count);
    cstd_vector_cmath_vect vector;
    // The vector is built once, outside the timed pass, and destructed after it, so the row shows
    // the fit alone and not the cost of filling a vector.
    cstd_vector_cmath_vect_constructFromArray(&vector, points.data(),
                                              static_cast<std::int64_t>(count));
    timePasses(state, 1, [&vector] {
        double a3;
        double a2;
        double a1;
        double a0;
        std::int32_t status = cmath_fitThirdOrderPolynomialVector(&vector, &a3, &a2, &a1, &a0);
        benchmark::DoNotOptimize(status);
    });
    cstd_vector_cmath_vect_destruct(&vector);
    reportPoints(state, count);
}

void gslMultifit(benchmark::State& state, std::size_t count) {
    const std::vector<cmath_vect>& points = fitPoints(count);
    // One row per point and four columns: at 10000000 points that is 40000000 doubles, or 320 MB,
    // for the design matrix alone.
    gsl_matrix* design = gsl_matrix_alloc(count, 4);
    gsl_vector* y = gsl_vector_alloc(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double x = points[i].x;
        gsl_matrix_set(design, i, 0, 1.0);
        gsl_matrix_set(design, i, 1, x);
        gsl_matrix_set(design, i, 2, x * x);
        // A point with x = 2 gives the row 1, 2, 4, 8. The columns ascend in power, so GSL's
        // coefficients come out with the constant term first.
        gsl_matrix_set(design, i, 3, (x * x) * x);
        gsl_vector_set(y, i, points[i].y);
    }
    gsl_vector* coefficients = gsl_vector_alloc(4);
    gsl_matrix* covariance = gsl_matrix_alloc(4, 4);
    gsl_multifit_linear_workspace* workspace = gsl_multifit_linear_alloc(count, 4);
    timePasses(state, 1, [design, y, coefficients, covariance, workspace] {
        double chiSquared;
        // GSL takes the design and y as const and works in the workspace, so repeated passes solve
        // the same system without refilling it. The call also produces the covariance matrix and
        // chi squared, and its time includes them.
        int status =
            gsl_multifit_linear(design, y, coefficients, covariance, &chiSquared, workspace);
        benchmark::DoNotOptimize(status);
    });
    gsl_multifit_linear_free(workspace);
    gsl_matrix_free(covariance);
    gsl_vector_free(coefficients);
    gsl_vector_free(y);
    gsl_matrix_free(design);
    reportPoints(state, count);
}

// Runs one of the reference loops under the same timing as the fits. The kernel's whole result
// goes to DoNotOptimize; without that, a loop the compiler can see through could be removed as
// unused.
template <typename Kernel>
void reference(benchmark::State& state, std::size_t count, Kernel kernel) {
    const std::vector<cmath_vect>& points = fitPoints(count);
    timePasses(state, 1, [&points, count, kernel] {
        auto result = kernel(points.data(), count);
        benchmark::DoNotOptimize(result);
    });
    reportPoints(state, count);
}

// This wrapper and the four after it bind one kernel each, which gives them the plain
// state-and-count signature that the registration passes around.
void readOnceLoop(benchmark::State& state, std::size_t count) {
    reference(state, count, readOnce);
}

void readOncePrefetchedLoop(benchmark::State& state, std::size_t count) {
    reference(state, count, readOncePrefetched);
}

void sumsSingleLoop(benchmark::State& state, std::size_t count) {
    reference(state, count, sumsSingle);
}

void sumsPartialLoop(benchmark::State& state, std::size_t count) {
    reference(state, count, sumsPartial);
}

// Registered only when haveAvx2() returns true; keep that test if the registration moves.
void sumsPartialAvx2Loop(benchmark::State& state, std::size_t count) {
    reference(state, count, sumsPartialAvx2);
}

// "fit/<variant>/<count>".
std::string nameOf(const char* variant, std::size_t count) {
    return benchName("fit", variant, count);
}

// Initialising this constant is what registers the benchmarks, before main runs. Its value carries
// no information.
const bool registered = [] {
    const bool haveArray =
        exported(cmath_fitThirdOrderPolynomial, "cmath_fitThirdOrderPolynomial");
    const bool haveVector =
        exported(cmath_fitThirdOrderPolynomialVector, "cmath_fitThirdOrderPolynomialVector");
    // Only names, functions and sizes are recorded here. The points are requested when a benchmark
    // runs, so a filtered run does not build the larger inputs it skips.
    for (std::size_t count : {1000u, 10000u, 100000u, 1000000u, 10000000u}) {
        // A function that exported() does not confirm gets no row, while the GSL and reference
        // rows are still registered.
        if (haveArray) {
            benchmark::RegisterBenchmark(nameOf("ours", count).c_str(), oursArray, count);
        }
        if (haveVector) {
            benchmark::RegisterBenchmark(nameOf("ours_vector", count).c_str(), oursVector,
                                         count);
        }
        benchmark::RegisterBenchmark(nameOf("gsl_multifit", count).c_str(), gslMultifit,
                                     count);
        benchmark::RegisterBenchmark(nameOf("read_once", count).c_str(), readOnceLoop, count);
        benchmark::RegisterBenchmark(nameOf("read_once_prefetch", count).c_str(),
                                     readOncePrefetchedLoop, count);
        benchmark::RegisterBenchmark(nameOf("sums_single", count).c_str(), sumsSingleLoop,
                                     count);
        benchmark::RegisterBenchmark(nameOf("sums_partial", count).c_str(), sumsPartialLoop,
                                     count);
        if (haveAvx2()) {
            benchmark::RegisterBenchmark(nameOf("sums_partial_avx2", count).c_str(),
                                         sumsPartialAvx2Loop, count);
        }
    }
    return true;
}();

}  // namespace
