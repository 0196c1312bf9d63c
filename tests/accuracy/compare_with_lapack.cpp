// Accuracy of cmath_solvePolynomialNumerically next to LAPACK's dgeev, on the
// polynomials with known real roots of known_root_polynomials.hpp.
//
// A tool, not a test: it prints, for each method, the median, 90th
// percentile and maximum over all known roots of
//   the relative error        |r^ - r| / |r|
//   the conditioned error     |r^ - r| / |r| / (eps * kappa)
// and how many roots it missed. The methods:
//   library        cmath_solvePolynomialNumerically (scaled companion matrix,
//                  the matrix library's eigenvalues, real ones only)
//   dgeev scaled   dgeev on the very matrix the library builds (same scale s,
//                  same last column), all eigenvalues, times s
//   dgeev plain    dgeev on the unscaled companion matrix of c / c_N (the
//                  classic companion-matrix root finder), all eigenvalues
// dgeev balances the matrix first (JOBVL = JOBVR = 'N'). For dgeev, each
// known root is paired with the nearest eigenvalue in the complex plane, so
// a real root that came out as a complex pair counts with its distance; for
// the library, which reports real roots only, a root it did not report is a
// miss.
//
//   companion_lapack_comparison [--each]   --each: one line per polynomial
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "accuracy/dgeev_roots.hpp"
#include "accuracy/finder_scale.hpp"
#include "accuracy/known_root_polynomials.hpp"
#include "zulmath142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"

namespace {

using zul::accuracy::dgeevRoots;
using zul::accuracy::KnownRootPolynomial;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Errors {
    std::vector<double> relative;
    std::vector<double> conditioned;
    std::size_t missed = 0;
};

std::vector<double> libraryRoots(const std::vector<double>& c, std::int32_t* status) {
    cstd_vectord input;
    cstd_vectord roots;
    (void)cstd_vectord_constructFromArray(&input, c.data(), static_cast<std::int64_t>(c.size()));
    (void)cstd_vectord_construct(&roots, 0);
    *status = cmath_solvePolynomialNumerically(&input, &roots);
    const double* begin = nullptr;
    std::int32_t size = 0;
    (void)cstd_vectord_getBeginSizeConst(&roots, &begin, &size);
    std::vector<double> out(begin, begin + size);
    (void)cstd_vectord_destruct(&input);
    (void)cstd_vectord_destruct(&roots);
    return out;
}

// Adds the errors of one polynomial; returns its worst conditioned error.
double record(const KnownRootPolynomial& p, const std::vector<double>& re,
              const std::vector<double>& im, Errors& errors) {
    const std::vector<int> match = zul::accuracy::matchNearest(p.roots, re, im);
    double worst = 0.0;
    for (std::size_t i = 0; i < p.roots.size(); ++i) {
        if (match[i] < 0) {
            ++errors.missed;
            continue;
        }
        const std::size_t j = static_cast<std::size_t>(match[i]);
        const double distance = std::hypot(re[j] - p.roots[i], im.empty() ? 0.0 : im[j]);
        const double relative = distance / std::fabs(p.roots[i]);
        const double conditioned =
            relative / (zul::accuracy::kEpsilon * zul::accuracy::conditionNumber(p, i));
        errors.relative.push_back(relative);
        errors.conditioned.push_back(conditioned);
        worst = std::max(worst, conditioned);
    }
    return worst;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return kNaN;
    std::sort(values.begin(), values.end());
    const std::size_t at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
    return values[at];
}

void report(const char* method, const Errors& e) {
    std::printf("%-14s %10.2e %10.2e %10.2e   %10.3g %10.3g %10.3g   %6zu\n", method,
                quantile(e.relative, 0.5), quantile(e.relative, 0.9), quantile(e.relative, 1.0),
                quantile(e.conditioned, 0.5), quantile(e.conditioned, 0.9),
                quantile(e.conditioned, 1.0), e.missed);
}

}  // namespace

int main(int argc, char** argv) {
    const bool each = argc > 1 && std::strcmp(argv[1], "--each") == 0;
    const std::vector<KnownRootPolynomial> set = zul::accuracy::knownRootPolynomials();
    Errors library, scaled, plain;
    std::size_t roots = 0;
    for (const KnownRootPolynomial& p : set) {
        roots += p.roots.size();
        std::int32_t status = 0;
        const std::vector<double> found = libraryRoots(p.coefficients, &status);
        if (status < 0) {
            std::printf("library failed with status %d on %s, degree %zu\n", status,
                        p.family.c_str(), p.roots.size());
        }
        const double worstLibrary = record(p, found, {}, library);

        std::vector<double> re, im;
        if (!dgeevRoots(p.coefficients, zul::accuracy::finderScale(p.coefficients), re, im)) {
            std::printf("dgeev failed on %s, degree %zu\n", p.family.c_str(), p.roots.size());
        }
        const double worstScaled = record(p, re, im, scaled);
        if (!dgeevRoots(p.coefficients, 1.0, re, im)) {
            std::printf("dgeev failed on %s, degree %zu\n", p.family.c_str(), p.roots.size());
        }
        const double worstPlain = record(p, re, im, plain);
        if (each) {
            std::printf("%-18s %2zu   worst conditioned error: library %9.3g (%zu real)   "
                        "dgeev scaled %9.3g   dgeev plain %9.3g\n",
                        p.family.c_str(), p.roots.size(), worstLibrary, found.size(),
                        worstScaled, worstPlain);
        }
    }
    std::printf("%zu polynomials of degree 3 to 20, %zu known real roots\n\n", set.size(), roots);
    std::printf("%-14s %32s   %32s   %6s\n", "", "relative error", "error / (eps * kappa)",
                "missed");
    std::printf("%-14s %10s %10s %10s   %10s %10s %10s\n", "method", "median", "90%", "max",
                "median", "90%", "max");
    report("library", library);
    report("dgeev scaled", scaled);
    report("dgeev plain", plain);
    return 0;
}
