// The companion-matrix root finder at degrees 5, 10, 20 and 50 against GSL's
// complex polynomial solver, Eigen's PolynomialSolver, and LAPACK on the same
// (unscaled) companion matrix: dgeev (balancing, Hessenberg reduction, QR) and
// dhseqr (QR on the matrix as it is, already upper Hessenberg).
//
// Each benchmark also reports root_err, the worst relative distance from a
// known real root to the nearest computed root over the stream (computed once,
// outside the timing), and failures, the number of polynomials on which the
// finder reported an error.
#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <Eigen/Core>
#include <algorithm>
#include <complex>
#include <cstdint>
#include <string>
#include <unsupported/Eigen/Polynomials>
#include <vector>

#include "input_streams.hpp"
#include "lapack.hpp"
#include "library_api.hpp"
#include "library_vectors.hpp"
#include "per_call.hpp"
#include "registration.hpp"
#include "root_error.hpp"

namespace {

using namespace zulbench;
using Roots = std::vector<std::complex<double>>;

// Runs `solve(i, roots)` on every polynomial once to measure accuracy, then
// times passes of `solve` over the stream. `solve` returns false on failure.
template <typename Solve>
void measure(benchmark::State& state, const std::vector<Polynomial>& stream, Solve&& solve) {
    // Doubles because they end up as benchmark counters. Both are settled by the first loop, and
    // the timed passes leave them alone.
    double worst = 0.0;
    double failures = 0.0;
    Roots roots;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        // The finders append to roots, so without this clear the roots of earlier polynomials
        // would stay as candidates and hide a bad result.
        roots.clear();
        if (!solve(i, &roots)) {
            failures += 1.0;
        }
        // Runs after a failed solve too, on whatever roots the finder appended before it returned
        // false.
        worst = std::max(worst, worstRealRootError(stream[i], roots));
    }
    timePasses(state, stream.size(), [&stream, &solve] {
        for (std::size_t i = 0; i < stream.size(); ++i) {
            // The null pointer tells the finder to skip copying its roots out, which keeps the
            // growth of the Roots vector out of the timing.
            bool ok = solve(i, nullptr);
            benchmark::DoNotOptimize(ok);
        }
    });
    state.counters["root_err"] = worst;
    state.counters["failures"] = failures;
}

void ours(benchmark::State& state, int degree) {
    const std::vector<Polynomial>& stream = polynomialStream(degree);
    CoefficientVectors coefficients(stream);
    OutputVector found;
    measure(state, stream, [&coefficients, &found](std::size_t i, Roots* roots) {
        const std::int32_t status = cmath_solvePolynomialNumerically(coefficients[i], found.get());
        if (roots != nullptr) {
            const double* begin = nullptr;
            std::int32_t size = 0;
            cstd_vectord_getBeginSizeConst(found.get(), &begin, &size);
            for (std::int32_t k = 0; k < size; ++k) {
                roots->emplace_back(begin[k], 0.0);
            }
        }
        return status >= 0;
    });
}

// GSL sizes its workspace by the number of coefficients, n + 1, and writes n roots as interleaved
// real and imaginary parts. At degree 5 that is a workspace for 6 and 10 doubles in z. Both are
// allocated once and reused for every call.
void gsl(benchmark::State& state, int degree) {
    const std::vector<Polynomial>& stream = polynomialStream(degree);
    const std::size_t n = static_cast<std::size_t>(degree);
    gsl_poly_complex_workspace* workspace = gsl_poly_complex_workspace_alloc(n + 1);
    std::vector<double> z(2 * n);
    measure(state, stream, [&stream, n, workspace, &z](std::size_t i, Roots* roots) {
        const int status =
            gsl_poly_complex_solve(stream[i].coefficients.data(), n + 1, workspace, z.data());
        if (roots != nullptr) {
            for (std::size_t k = 0; k < n; ++k) {
                roots->emplace_back(z[2 * k], z[2 * k + 1]);
            }
        }
        return status == 0;
    });
    gsl_poly_complex_workspace_free(workspace);
}

// One solver object is reused for the stream, and the Map lets it read the coefficients in place.
// compute gives no status, so the lambda returns true and the failures counter stays 0 for this
// finder.
void eigen(benchmark::State& state, int degree) {
    const std::vector<Polynomial>& stream = polynomialStream(degree);
    Eigen::PolynomialSolver<double, Eigen::Dynamic> solver;
    measure(state, stream, [&stream, &solver](std::size_t i, Roots* roots) {
        const std::vector<double>& c = stream[i].coefficients;
        solver.compute(
            Eigen::Map<const Eigen::VectorXd>(c.data(), static_cast<Eigen::Index>(c.size())));
        if (roots != nullptr) {
            for (Eigen::Index k = 0; k < solver.roots().size(); ++k) {
                roots->push_back(solver.roots()[k]);
            }
        } else {
            // In the timed passes nothing reads the roots, so this keeps the compiler from
            // dropping the work that produced them.
            benchmark::DoNotOptimize(solver.roots().data());
        }
        return true;
    });
}

// Storage shared by both LAPACK finders: the matrix, the real and imaginary parts of the
// eigenvalues, and the scratch space.
struct LapackBuffers {
    std::vector<double> a, wr, wi, work;
};

LapackBuffers buffersFor(int n) {
    const std::size_t size = static_cast<std::size_t>(n);
    // work stays empty here because its length comes from a workspace query that each caller
    // makes.
    return {std::vector<double>(size * size), std::vector<double>(size),
            std::vector<double>(size), {}};
}

// Pairs the separate real and imaginary arrays into complex roots. Does nothing in the timed
// passes, where roots is null.
void collect(const LapackBuffers& b, Roots* roots) {
    if (roots != nullptr) {
        for (std::size_t k = 0; k < b.wr.size(); ++k) {
            roots->emplace_back(b.wr[k], b.wi[k]);
        }
    }
}

// A LAPACK routine on the companion matrix of each polynomial:
// `call(b, n, work, lwork, info)` is asked for its workspace first (lwork -1,
// the size into *work; at least `leastWork`), then timed, the matrix filled
// anew before each call.
template <typename Call>
void lapackOnCompanion(benchmark::State& state, int degree, int leastWork, Call call) {
    const std::vector<Polynomial>& stream = polynomialStream(degree);
    const int n = degree;
    LapackBuffers b = buffersFor(n);
    double query = 0.0;
    int info = 0;
    call(b, n, &query, -1, &info);
    const int lwork = std::max(static_cast<int>(query), leastWork);
    b.work.resize(static_cast<std::size_t>(lwork));
    measure(state, stream, [&stream, n, lwork, &b, &call](std::size_t i, Roots* roots) {
        fillCompanion(stream[i].coefficients, b.a);
        int status = 0;
        call(b, n, b.work.data(), lwork, &status);
        collect(b, roots);
        return status == 0;
    });
}

void dgeev(benchmark::State& state, int degree) {
    lapackOnCompanion(state, degree, 0,
                      [](LapackBuffers& b, int n, double* work, int lwork, int* info) {
                          const int one = 1;
                          dgeev_("N", "N", &n, b.a.data(), &n, b.wr.data(), b.wi.data(), nullptr,
                                 &one, nullptr, &one, work, &lwork, info, 1, 1);
                      });
}

void dhseqr(benchmark::State& state, int degree) {
    lapackOnCompanion(state, degree, degree,
                      [](LapackBuffers& b, int n, double* work, int lwork, int* info) {
                          const int one = 1;
                          dhseqr_("E", "N", &n, &one, &n, b.a.data(), &n, b.wr.data(),
                                  b.wi.data(), nullptr, &one, work, &lwork, info, 1, 1);
                      });
}

// "companion/<finder>/<degree>".
std::string nameOf(const char* finder, int degree) {
    return benchName("companion", finder, static_cast<unsigned long long>(degree));
}

const bool registered = [] {
    const bool haveOurs =
        exported(cmath_solvePolynomialNumerically, "cmath_solvePolynomialNumerically");
    for (int degree : {5, 10, 20, 50}) {
        if (haveOurs) {
            benchmark::RegisterBenchmark(nameOf("ours", degree).c_str(), ours, degree);
        }
        benchmark::RegisterBenchmark(nameOf("gsl", degree).c_str(), gsl, degree);
        benchmark::RegisterBenchmark(nameOf("eigen", degree).c_str(), eigen, degree);
        benchmark::RegisterBenchmark(nameOf("lapack_dgeev", degree).c_str(), dgeev, degree);
        benchmark::RegisterBenchmark(nameOf("lapack_dhseqr", degree).c_str(), dhseqr, degree);
    }
    return true;
}();

}  // namespace
