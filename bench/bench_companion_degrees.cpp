// The root finder from degree 5 to 4000 on random N(0, 1) coefficients,
// against GSL's complex polynomial solver and LAPACK's dgebal + dhseqr
// (balancing, then QR on the companion matrix, already upper Hessenberg);
// and the crossover of the matrix library's two eigenvalue paths for
// companion matrices.
//
// Benchmarks:
//   companion_degree/<finder>/<degree>   ours, gsl, lapack; a few polynomials
//                                        per degree (fewer at high degrees,
//                                        where one call takes seconds), and
//                                        at degree 1000 and above no warm-up
//                                        pass and a single timed pass (for
//                                        the peers; from 2000 on a single
//                                        repetition as well)
//   eigen_path/<path>/<degree>           the two eigenvalue paths on the
//                                        companion matrix of the monic
//                                        polynomial, at every order, so that
//                                        their crossover shows: "structured"
//                                        the matrix library's recognition
//                                        and structured iteration, compiled
//                                        into this program from its sources
//                                        (the call itself takes them only
//                                        from the crossover on), "dense"
//                                        cmath_nmmatrix_eigenvalues on the
//                                        same matrix with element (0, 0) set
//                                        to 2^-1000, which is no longer
//                                        companion form and so takes the
//                                        dense path at the cost a companion
//                                        matrix would
#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "lapack.hpp"
#include "library_api.hpp"
#include "library_vectors.hpp"
#include "per_call.hpp"
#include "recognition/companion_detection.hpp"
#include "registration.hpp"
#include "structured/companion_qr.hpp"
#include "zulmthc142_x64.h"

namespace {

using namespace zulbench;
using Coefficients = std::vector<double>;

// N(0, 1) coefficients from a fixed 64-bit generator (splitmix64 and the
// Box-Muller transform), the same on every platform.
class Normal {
public:
    explicit Normal(std::uint64_t seed) : state_(seed) {}
    double next() {
        const double u1 = (static_cast<double>(bits() >> 11) + 0.5) * 0x1p-53;
        const double u2 = static_cast<double>(bits() >> 11) * 0x1p-53;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::uint64_t bits() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

std::size_t countFor(int degree) {
    if (degree <= 50) {
        return 32;
    }
    if (degree <= 200) {
        return 8;
    }
    return degree <= 500 ? 2 : 1;
}

const std::vector<Coefficients>& normalStream(int degree) {
    static std::vector<std::pair<int, std::vector<Coefficients>>> cache;
    for (const auto& entry : cache) {
        if (entry.first == degree) {
            return entry.second;
        }
    }
    Normal normal(0x5eed0b00 + static_cast<std::uint64_t>(degree));
    std::vector<Coefficients> stream(countFor(degree));
    for (Coefficients& c : stream) {
        c.resize(static_cast<std::size_t>(degree) + 1);
        for (double& v : c) {
            v = normal.next();
        }
    }
    cache.emplace_back(degree, std::move(stream));
    return cache.back().second;
}

// One untimed pass first below degree 1000; above, each pass takes seconds.
template <typename Pass>
void timeStream(benchmark::State& state, int degree, std::size_t calls, Pass&& pass) {
    timePasses(state, calls, pass, degree < 1000);
}

void ours(benchmark::State& state, int degree) {
    const std::vector<Coefficients>& stream = normalStream(degree);
    CoefficientVectors coefficients(stream);
    OutputVector found;
    double failures = 0.0;
    timeStream(state, degree, stream.size(), [&] {
        for (cstd_vectord& c : coefficients) {
            if (cmath_solvePolynomialNumerically(&c, found.get()) < 0) {
                failures += 1.0;
            }
        }
    });
    state.counters["failures"] = failures;
}

void gsl(benchmark::State& state, int degree) {
    const std::vector<Coefficients>& stream = normalStream(degree);
    const std::size_t n = static_cast<std::size_t>(degree);
    gsl_poly_complex_workspace* workspace = gsl_poly_complex_workspace_alloc(n + 1);
    std::vector<double> z(2 * n);
    double failures = 0.0;
    timeStream(state, degree, stream.size(), [&] {
        for (const Coefficients& c : stream) {
            if (gsl_poly_complex_solve(c.data(), n + 1, workspace, z.data()) != 0) {
                failures += 1.0;
            }
        }
    });
    state.counters["failures"] = failures;
    gsl_poly_complex_workspace_free(workspace);
}

void lapack(benchmark::State& state, int degree) {
    const std::vector<Coefficients>& stream = normalStream(degree);
    const int n = degree;
    const int one = 1;
    const auto size = static_cast<std::size_t>(n);
    std::vector<double> a(size * size);
    std::vector<double> wr(size);
    std::vector<double> wi(size);
    std::vector<double> scale(size);
    double query = 0.0;
    int lwork = -1;
    int info = 0;
    dhseqr_("E", "N", &n, &one, &n, a.data(), &n, wr.data(), wi.data(), nullptr, &one, &query,
            &lwork, &info, 1, 1);
    lwork = std::max(static_cast<int>(query), n);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    double failures = 0.0;
    timeStream(state, degree, stream.size(), [&] {
        for (const Coefficients& c : stream) {
            fillCompanion(c, a);
            int lo = 0;
            int hi = 0;
            int status = 0;
            dgebal_("B", &n, a.data(), &n, &lo, &hi, scale.data(), &status, 1);
            dhseqr_("E", "N", &n, &lo, &hi, a.data(), &n, wr.data(), wi.data(), nullptr, &one,
                    work.data(), &lwork, &status, 1, 1);
            if (status != 0) {
                failures += 1.0;
            }
        }
    });
    state.counters["failures"] = failures;
}

// The companion matrix of the monic N(0, 1) polynomial through the row table;
// `tiny` != 0 goes to element (0, 0).
void eigenPath(benchmark::State& state, int degree, double tiny) {
    const std::vector<Coefficients>& stream = normalStream(degree);
    std::vector<cmath_nmmatrix> matrices(stream.size());
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const Coefficients& c = stream[i];
        cmath_nmmatrix& m = matrices[i];
        cmath_nmmatrix_constructRowsColsVal(&m, degree, degree, 0.0);
        for (int k = 0; k + 1 < degree; ++k) {
            m.row[k + 1][k] = 1.0;
        }
        for (int k = 0; k < degree; ++k) {
            m.row[k][degree - 1] = -c[static_cast<std::size_t>(k)] / c.back();
        }
        m.row[0][0] = tiny;
    }
    cstd_vectord first;
    cstd_vectord second;
    cstd_vectord_construct(&first, 0);
    cstd_vectord_construct(&second, 0);
    const auto n = static_cast<std::size_t>(degree);
    std::vector<double> block;
    timeStream(state, degree, matrices.size(), [&] {
        for (cmath_nmmatrix& m : matrices) {
            if (tiny != 0.0) {
                const std::int32_t status = cmath_nmmatrix_eigenvalues(
                    &m, CMATH_NMMATRIX_EIGEN_REAL_SPLIT, &first, &second);
                benchmark::DoNotOptimize(status);
                continue;
            }
            // What the call does on its structured path: recognise, copy the
            // last column, iterate, in one block of memory.
            const zulmthc::CompanionForm form = zulmthc::companionForm(m);
            block.resize(3 * n + zulmthc::companionScratchDoubles(degree));
            for (std::size_t k = 0; k < n; ++k) {
                block[2 * n + k] = m.row[k][degree - 1];
            }
            const bool done = zulmthc::companionEigenvalues(
                block.data() + 2 * n, degree, 30 * std::max(10, degree), block.data(),
                block.data() + n, block.data() + 3 * n);
            benchmark::DoNotOptimize(done);
            benchmark::DoNotOptimize(form.companion);
        }
    });
    cstd_vectord_destruct(&first);
    cstd_vectord_destruct(&second);
    for (cmath_nmmatrix& m : matrices) {
        cmath_nmmatrix_destruct(&m);
    }
}

std::string nameOf(const char* group, const char* finder, int degree) {
    return benchName(group, finder, static_cast<unsigned long long>(degree));
}

const bool registered = [] {
    const bool haveOurs =
        exported(cmath_solvePolynomialNumerically, "cmath_solvePolynomialNumerically");
    for (int degree : {5, 10, 20, 30, 50, 100, 200, 500, 1000, 2000, 4000}) {
        if (haveOurs) {
            benchmark::RegisterBenchmark(nameOf("companion_degree", "ours", degree).c_str(),
                                         ours, degree);
        }
        auto* g = benchmark::RegisterBenchmark(
            nameOf("companion_degree", "gsl", degree).c_str(), gsl, degree);
        auto* l = benchmark::RegisterBenchmark(
            nameOf("companion_degree", "lapack", degree).c_str(), lapack, degree);
        if (degree >= 1000) {
            g->Iterations(1);
            l->Iterations(1);
        }
        if (degree >= 2000) {
            // Seconds to minutes per call: a single run.
            g->Repetitions(1);
            l->Repetitions(1);
        }
    }
    for (int degree : {16, 32, 64, 96, 112, 120, 124, 128, 136, 160, 256}) {
        benchmark::RegisterBenchmark(nameOf("eigen_path", "structured", degree).c_str(),
                                     eigenPath, degree, 0.0);
        benchmark::RegisterBenchmark(nameOf("eigen_path", "dense", degree).c_str(), eigenPath,
                                     degree, 0x1p-1000);
    }
    return true;
}();

}  // namespace
