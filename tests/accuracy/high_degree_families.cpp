// Worst backward errors of the companion-matrix root finder next to GSL's
// gsl_poly_complex_solve and LAPACK's dgeev (dgebal + dhseqr) at high
// degree, family by family: a tool run by hand (it prints a table, it
// asserts nothing), built when GSL and LAPACK are installed.
//
// For every root z of a method, beta(z) = |p(z)| / sum |c_i| |z|^i on the
// caller's coefficients, in long double; the table gives the largest over
// the polynomials of a family and degree. The methods:
//   ours all     every eigenvalue of the finder's own matrix (same scale s,
//                same last column), times s, through the matrix library
//   ours real    the roots the finder reports (the real ones)
//   GSL          gsl_poly_complex_solve on c
//   LAPACK       dgeev on the companion matrix of c / c_N, balanced
// Families (the coefficients rounded once from a long double expansion
// where they come from roots):
//   normal       c_i from N(0, 1)
//   spread       c_i = N(0, 1) 10^U(-8, 8)
//   circle       conjugate pairs e^(+-i theta), theta uniform in (0, pi)
//   graded       real roots +-10^U(-a, a), a = min(4, 600 / n) (the
//                coefficients stay in range)
//   integers     (x - 1)(x - 2) ... (x - n), degree 127 to 129
//   exp          sum x^k / k!, degree 127 to 129
//
//   companion_high_degree_families [largest degree [family]]
//   (2000 and every family unless given)
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "accuracy/dgeev_roots.hpp"
#include "accuracy/finder_scale.hpp"
#include "accuracy/high_degree_polynomials.hpp"
#include "accuracy/known_root_polynomials.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"

namespace {

using zul::accuracy::backwardError;
using zul::accuracy::expandFactors;
using zul::accuracy::Generator;
using zul::accuracy::normal;
using Roots = std::vector<std::complex<double>>;

double worst(const std::vector<double>& c, const Roots& roots) {
    double w = 0.0;
    for (const auto& z : roots) w = std::max(w, backwardError(c, z));
    return w;
}

std::vector<double> family(const std::string& name, int n, Generator& g) {
    std::vector<double> c(static_cast<std::size_t>(n) + 1);
    if (name == "normal" || name == "spread") {
        for (double& v : c) {
            v = normal(g);
            if (name == "spread") v *= std::pow(10.0, 16.0 * g.unit() - 8.0);
        }
        return c;
    }
    std::vector<std::vector<long double>> factors;
    if (name == "circle") {
        for (int k = 0; k + 1 < n; k += 2) {
            const long double t = 3.14159265358979323846L * static_cast<long double>(g.unit());
            factors.push_back({1.0L, -2.0L * std::cos(t), 1.0L});
        }
        if (n % 2 == 1) factors.push_back({1.0L, 1.0L});
        return expandFactors(factors);
    }
    if (name == "graded") {
        const double a = std::min(4.0, 600.0 / n);
        for (int k = 0; k < n; ++k) {
            const double r = std::pow(10.0, a * g.symmetric());
            factors.push_back({static_cast<long double>(g.unit() < 0.5 ? r : -r), -1.0L});
        }
        return expandFactors(factors);
    }
    if (name == "integers") {
        for (int k = 1; k <= n; ++k) factors.push_back({-static_cast<long double>(k), 1.0L});
        return expandFactors(factors);
    }
    // exp: sum x^k / k!
    long double term = 1.0L;
    for (int k = 0; k <= n; ++k) {
        c[static_cast<std::size_t>(k)] = static_cast<double>(term);
        term /= static_cast<long double>(k + 1);
    }
    return c;
}

Roots ours(const std::vector<double>& c, bool realOnly) {
    Roots out;
    const auto n = static_cast<std::int32_t>(c.size()) - 1;
    if (realOnly) {
        cstd_vectord in;
        cstd_vectord roots;
        cstd_vectord_constructFromArray(&in, c.data(), static_cast<std::int64_t>(c.size()));
        cstd_vectord_construct(&roots, 0);
        const std::int32_t status = cmath_solvePolynomialNumerically(&in, &roots);
        const double* r = nullptr;
        std::int32_t size = 0;
        cstd_vectord_getBeginSizeConst(&roots, &r, &size);
        for (std::int32_t k = 0; k < size; ++k) out.emplace_back(r[k], 0.0);
        if (status < 0) out.emplace_back(std::nan(""), 0.0);
        cstd_vectord_destruct(&in);
        cstd_vectord_destruct(&roots);
        return out;
    }
    const double s = zul::accuracy::finderScale(c);
    cmath_nmmatrix m;
    cmath_nmmatrix_constructRowsColsVal(&m, n, n, 0.0);
    for (std::int32_t i = 0; i + 1 < n; ++i) m.row[i + 1][i] = 1.0;
    for (std::int32_t k = 0; k < n; ++k)
        m.row[k][n - 1] =
            (std::pow(s, static_cast<double>(k - n)) * (-c[static_cast<std::size_t>(k)])) / c.back();
    cstd_vectord re;
    cstd_vectord im;
    cstd_vectord_construct(&re, 0);
    cstd_vectord_construct(&im, 0);
    const std::int32_t status = cmath_nmmatrix_eigenvalues(&m, CMATH_NMMATRIX_EIGEN_REAL_IMAG, &re, &im);
    const double* r = nullptr;
    const double* i = nullptr;
    std::int32_t size = 0;
    cstd_vectord_getBeginSizeConst(&re, &r, &size);
    cstd_vectord_getBeginSizeConst(&im, &i, &size);
    for (std::int32_t k = 0; k < size; ++k) out.emplace_back(s * r[k], s * i[k]);
    if (status < 0) out.emplace_back(std::nan(""), 0.0);
    cstd_vectord_destruct(&re);
    cstd_vectord_destruct(&im);
    cmath_nmmatrix_destruct(&m);
    return out;
}

Roots gsl(const std::vector<double>& c) {
    const std::size_t size = c.size();
    std::vector<double> z(2 * (size - 1));
    gsl_poly_complex_workspace* w = gsl_poly_complex_workspace_alloc(size);
    gsl_set_error_handler_off();
    const int status = gsl_poly_complex_solve(c.data(), size, w, z.data());
    gsl_poly_complex_workspace_free(w);
    Roots out;
    for (std::size_t k = 0; k + 1 < size; ++k) out.emplace_back(z[2 * k], z[2 * k + 1]);
    if (status != 0) out.emplace_back(std::nan(""), 0.0);
    return out;
}

// dgeev on the plain companion matrix.
Roots lapack(const std::vector<double>& c) {
    std::vector<double> re;
    std::vector<double> im;
    const bool ok = zul::accuracy::dgeevRoots(c, 1.0, re, im);
    Roots out;
    for (std::size_t k = 0; k < re.size(); ++k) out.emplace_back(re[k], im[k]);
    if (!ok) out.emplace_back(std::nan(""), 0.0);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("%-9s %5s %4s %10s %10s %10s %10s\n", "family", "n", "runs", "ours all",
                "ours real", "GSL", "LAPACK");
    for (const std::string name : {"integers", "exp", "normal", "spread", "circle", "graded"}) {
        if (!only.empty() && name != only) continue;
        const bool classic = name == "integers" || name == "exp";
        const std::vector<int> degrees =
            classic ? std::vector<int>{127, 128, 129} : std::vector<int>{128, 200, 500, 1000, 2000};
        for (int n : degrees) {
            if (n > largest) continue;
            const int runs = classic ? 1 : (n <= 200 ? 10 : n <= 500 ? 4 : 2);
            Generator g(0xfa3117 + static_cast<std::uint64_t>(n) * 31 + name.size());
            double w[4] = {0.0, 0.0, 0.0, 0.0};
            for (int r = 0; r < runs; ++r) {
                const std::vector<double> c = family(name, n, g);
                w[0] = std::max(w[0], worst(c, ours(c, false)));
                w[1] = std::max(w[1], worst(c, ours(c, true)));
                w[2] = std::max(w[2], worst(c, gsl(c)));
                w[3] = std::max(w[3], worst(c, lapack(c)));
            }
            std::printf("%-9s %5d %4d %10.2e %10.2e %10.2e %10.2e\n", name.c_str(), n, runs, w[0],
                        w[1], w[2], w[3]);
            std::fflush(stdout);
        }
    }
    return 0;
}
