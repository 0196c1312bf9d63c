// Accuracy of cmath_solvePolynomialNumerically on 108 polynomials of degree 3
// to 20 with known real roots (tests/accuracy/known_root_polynomials.hpp):
// every known root must be found, and each within
//
//   |r^_i - r_i| / |r_i| <= C * eps * kappa_i,   C = kConditionFactor,
//
// kappa_i being the root's condition number with respect to relative
// changes of the coefficients, and the median of the same ratio over all
// roots at most kMedianFactor. C covers the rounding of the coefficients
// themselves (up to kappa_i * eps / 2 on its own) and the backward error of
// the balanced QR iteration on the scaled companion matrix, which grows with
// the degree and is largest, relative to kappa, for a root much smaller than
// the others (there the error is about eps times the other roots, not eps
// times the root). Measured over this set: worst ratio about 600, median
// about 1.8; LAPACK's dgeev on the same scaled matrices: about 400 and 1.6.
// Since spread companion matrices get a Newton step per eigenvalue (or the
// structured iteration): worst about 300, median about 1.0.
// So C = 2000 leaves room for another eigenvalue implementation of the same
// quality, while a fault of the method (a wrong scale, column or sign) gives
// ratios of 1e10 and more, and a systematic loss of accuracy moves the
// median. The comparison with dgeev is the tool
// tests/accuracy/compare_with_lapack.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "accuracy/known_root_polynomials.hpp"
#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"

namespace {

using zul::accuracy::KnownRootPolynomial;

constexpr double kConditionFactor = 2000.0;
constexpr double kMedianFactor = 10.0;

std::vector<double> solve(const std::vector<double>& coefficients, std::int32_t* status) {
    cstd_vectord input;
    cstd_vectord roots;
    EXPECT_EQ(cstd_vectord_constructFromArray(&input, coefficients.data(),
                                              static_cast<std::int64_t>(coefficients.size())),
              0);
    EXPECT_EQ(cstd_vectord_construct(&roots, 0), 0);
    *status = cmath_solvePolynomialNumerically(&input, &roots);
    const double* begin = nullptr;
    std::int32_t size = 0;
    EXPECT_EQ(cstd_vectord_getBeginSizeConst(&roots, &begin, &size), 0);
    std::vector<double> out(begin, begin + size);
    (void)cstd_vectord_destruct(&input);
    (void)cstd_vectord_destruct(&roots);
    return out;
}

TEST(CompanionAccuracy, TheSetCoversDegreesThreeToTwentyWithClusters) {
    const std::vector<KnownRootPolynomial> set = zul::accuracy::knownRootPolynomials();
    EXPECT_GE(set.size(), 100u);
    std::size_t clustered = 0;
    for (const KnownRootPolynomial& p : set) {
        EXPECT_GE(p.roots.size(), 3u);
        EXPECT_LE(p.roots.size(), 20u);
        EXPECT_EQ(p.coefficients.size(), p.roots.size() + 1);
        if (p.family.rfind("clustered", 0) == 0) ++clustered;
    }
    EXPECT_GE(clustered, 30u);
}

// A root whose tolerance reaches half the gap to its nearest neighbour is
// not resolvable: the rounding of the coefficients alone may merge it with
// that neighbour into a complex pair (the integers 1 ... 20 do this), so it
// need not be found. Every other root must be found, real, within its
// tolerance.
bool resolvable(const KnownRootPolynomial& p, std::size_t i, double kappa) {
    double gap = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < p.roots.size(); ++j) {
        if (j != i) gap = std::min(gap, std::fabs(p.roots[j] - p.roots[i]));
    }
    return kConditionFactor * zul::accuracy::kEpsilon * kappa * std::fabs(p.roots[i]) < gap / 2;
}

TEST(CompanionAccuracy, FindsEveryKnownRootWithinItsConditionedTolerance) {
    double worst = 0.0;
    std::string worstCase;
    std::size_t checked = 0;
    std::size_t unresolvable = 0;
    std::vector<double> ratios;
    for (const KnownRootPolynomial& p : zul::accuracy::knownRootPolynomials()) {
        const std::string name = p.family + ", degree " + std::to_string(p.roots.size());
        std::int32_t status = -1;
        const std::vector<double> found = solve(p.coefficients, &status);
        ASSERT_EQ(status, 0) << name;
        // Only real roots are reported, each once: never more than the degree.
        ASSERT_LE(found.size(), p.roots.size()) << name;
        const std::vector<int> match = zul::accuracy::matchNearest(p.roots, found, {});
        for (std::size_t i = 0; i < p.roots.size(); ++i) {
            const double kappa = zul::accuracy::conditionNumber(p, i);
            if (!resolvable(p, i, kappa)) {
                ++unresolvable;
                continue;
            }
            ASSERT_GE(match[i], 0) << name << ": root " << p.roots[i] << " not found";
            const double value = found[static_cast<std::size_t>(match[i])];
            const double relative = std::fabs(value - p.roots[i]) / std::fabs(p.roots[i]);
            const double scaled = relative / (zul::accuracy::kEpsilon * kappa);
            EXPECT_LE(scaled, kConditionFactor)
                << name << ", root " << p.roots[i] << " found as " << value << ", kappa " << kappa;
            ++checked;
            ratios.push_back(scaled);
            if (scaled > worst) {
                worst = scaled;
                worstCase = name;
            }
        }
    }
    ASSERT_FALSE(ratios.empty());
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    EXPECT_LE(median, kMedianFactor);
    std::printf("%zu roots checked, %zu not resolvable; error / (eps * kappa): median %.3g, "
                "worst %.3g (%s); bounds %.0f, %.0f\n",
                checked, unresolvable, median, worst, worstCase.c_str(), kMedianFactor,
                kConditionFactor);
}

}  // namespace
