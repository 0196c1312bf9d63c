// Backward errors of the companion-matrix root finder at high degree, where
// the matrix library takes its structured iteration (from degree 112 on):
// for every root z of the polynomial c,
//
//   beta(z) = |p(z)| / sum |c_i| |z|^i,
//
// evaluated in long double, must stay below a bound: 4 n eps for N(0, 1)
// coefficients of degree 10 to 2000, 1e-13 for coefficients spread by
// factors 10^U(-8, 8) from degree 20 on. The roots are those the finder reports (the real
// ones), and all n eigenvalues of the very matrix it builds (the same scale
// s, the same last column), times s, through the matrix library's option 1:
// zul::complex_roots of the C++ header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "accuracy/high_degree_polynomials.hpp"
#include "accuracy/known_root_polynomials.hpp"
#include "zulmthv142_x64.h"
#include "zulmthv142_x64.hpp"
#include "zulstdv142_x64.h"

namespace {

using zul::accuracy::backwardError;
using zul::accuracy::expandFactors;
using zul::accuracy::Generator;
using zul::accuracy::kEpsilon;
using zul::accuracy::normal;

struct Worst {
    double finder = 0.0;     // over the reported (real) roots
    double all = 0.0;        // over every eigenvalue of the finder's matrix
    std::size_t reported = 0;
};

Worst worstOf(const std::vector<double>& c) {
    Worst w;
    cstd_vectord input;
    cstd_vectord roots;
    EXPECT_EQ(cstd_vectord_constructFromArray(&input, c.data(), static_cast<std::int64_t>(c.size())),
              0);
    EXPECT_EQ(cstd_vectord_construct(&roots, 0), 0);
    EXPECT_EQ(cmath_solvePolynomialNumerically(&input, &roots), 0);
    const double* begin = nullptr;
    std::int32_t size = 0;
    EXPECT_EQ(cstd_vectord_getBeginSizeConst(&roots, &begin, &size), 0);
    for (std::int32_t k = 0; k < size; ++k) {
        w.finder = std::max(w.finder, backwardError(c, begin[k]));
    }
    w.reported = static_cast<std::size_t>(size);
    (void)cstd_vectord_destruct(&input);
    (void)cstd_vectord_destruct(&roots);

    // Every eigenvalue of the finder's own matrix, through the C++ header.
    const auto all = zul::complex_roots(zul::lowest_first(c));
    EXPECT_TRUE(all) << all.status();
    if (all) {
        EXPECT_EQ(all->size(), c.size() - 1);
        for (const std::complex<double>& z : *all) w.all = std::max(w.all, backwardError(c, z));
    }
    return w;
}

TEST(HighDegreeBackwardError, NormalCoefficientsStayBelowFourNEps) {
    struct Degree {
        int n;
        int polynomials;
    };
    const std::vector<Degree> degrees = {{10, 8},  {20, 8},  {50, 6},   {100, 4},  {127, 3},
                                         {128, 3}, {200, 3}, {500, 2}, {1000, 1}, {2000, 1}};
    for (const Degree& d : degrees) {
        Generator g(0xbacced + static_cast<std::uint64_t>(d.n));
        double worst = 0.0;
        for (int p = 0; p < d.polynomials; ++p) {
            std::vector<double> c(static_cast<std::size_t>(d.n) + 1);
            for (double& v : c) v = normal(g);
            const Worst w = worstOf(c);
            const double bound = 4.0 * d.n * kEpsilon;
            EXPECT_LE(w.finder, bound) << "degree " << d.n << ", polynomial " << p;
            EXPECT_LE(w.all, bound) << "degree " << d.n << ", polynomial " << p;
            // About sqrt(2 n / pi) of the roots are real: from degree 100 on
            // some are reported every time.
            if (d.n >= 100) {
                EXPECT_GE(w.reported, 1u) << "degree " << d.n;
            }
            worst = std::max(worst, w.all);
        }
        std::printf("degree %4d: worst backward error %.3g = %.3g n eps\n", d.n, worst,
                    worst / (d.n * kEpsilon));
    }
}

// A huge constant term beside N(0, 1) coefficients: every root lies near
// the circle of radius about c0^(1/n), above 1, inside which the constant
// term dominates p. There the repairs' Newton step from the reversed
// polynomial cancels (to exactly 0 at times), and values that reached that
// region stalled with a backward error of 1 (found by fuzzing at degree
// 210): every root within the finder's bound, 8 n eps + 16 eps.
TEST(HighDegreeBackwardError, HugeConstantTermBesideNormalCoefficients) {
    // Seeds (of 3000 tried) whose polynomials stalled so; the degree is
    // 150 + seed % 151.
    for (int seed : {45, 176, 415, 425}) {
        Generator g(0xc0ffee + static_cast<std::uint64_t>(seed));
        const int n = 150 + seed % 151;
        std::vector<double> c(static_cast<std::size_t>(n) + 1);
        for (double& v : c) v = normal(g);
        c[0] = 0x1.1fc2p+172;
        const Worst w = worstOf(c);
        const double bound = (8.0 * n + 16.0) * kEpsilon;
        EXPECT_LE(w.finder, bound) << "degree " << n << ", seed " << seed;
        EXPECT_LE(w.all, bound) << "degree " << n << ", seed " << seed;
    }
}

// The same ring at degree 359 with c0 = 3.14e82 and c_359 = 1547.55: every
// eigenvalue method and the circles' first 100 sweeps left values at a
// backward error of about 1, written with status 0 as seven "real roots"
// such as 1.2e36 (seed 34; 11 of 600 seeds so). The circles' iteration,
// continued because the check found that result wrong, reaches every
// root: the one real root near -1.6631 and the bound for all 359.
TEST(HighDegreeBackwardError, RingOfRootsBesideAHugeConstantTermIsFoundNotReportedWrong) {
    for (int seed : {34, 123, 509}) {
        Generator g(static_cast<std::uint64_t>(seed));
        const int n = 359;
        std::vector<double> c(static_cast<std::size_t>(n) + 1);
        for (double& v : c) v = normal(g);
        c[0] = 3.140102546755892e82;
        c[static_cast<std::size_t>(n)] = 1547.5512219661498;
        const Worst w = worstOf(c);
        const double bound = 4.0 * n * kEpsilon;
        EXPECT_EQ(w.reported, 1u) << "seed " << seed;
        EXPECT_LE(w.finder, bound) << "seed " << seed;
        EXPECT_LE(w.all, bound) << "seed " << seed;
    }
}

TEST(HighDegreeBackwardError, SpreadCoefficientsStayBelow1e13) {
    // c_i = N(0, 1) * 10^U(-8, 8): the finder's change of variable evens
    // out the trend of the magnitudes, not the scatter around it. Below the
    // crossover such a companion matrix keeps the dense path's eigenvalues
    // after a Newton step each, or takes the structured iteration where the
    // step is not enough; the dense path alone gave worst backward errors of
    // 1e-14 to 4e-4 at degrees 20 and 100.
    for (int n : {20, 100, 128, 200, 500, 1000}) {
        Generator g(0x5ca1ed + static_cast<std::uint64_t>(n));
        double worst = 0.0;
        for (int p = 0; p < 3; ++p) {
            std::vector<double> c(static_cast<std::size_t>(n) + 1);
            for (double& v : c) v = normal(g) * std::pow(10.0, 16.0 * g.unit() - 8.0);
            const Worst w = worstOf(c);
            EXPECT_LE(w.finder, 1e-13) << "degree " << n << ", polynomial " << p;
            EXPECT_LE(w.all, 1e-13) << "degree " << n << ", polynomial " << p;
            worst = std::max(worst, w.all);
        }
        std::printf("degree %4d, spread: worst backward error %.3g\n", n, worst);
    }
}

// Below and above the crossover (degree 112), and at degree 128 and 129,
// where the structured path used to return non-roots with status 0 (a
// backward error of 1):
// (x - 1)(x - 2) ... (x - n), its coefficients rounded once, and the
// truncated exponential series sum x^k / k!.
TEST(HighDegreeBackwardError, ClassicPolynomialsAcrossTheCrossover) {
    for (int n : {111, 112, 128, 129}) {
        std::vector<std::vector<long double>> factors;
        for (int k = 1; k <= n; ++k) factors.push_back({-static_cast<long double>(k), 1.0L});
        const std::vector<double> integers = expandFactors(factors);
        std::vector<double> exponential(static_cast<std::size_t>(n) + 1);
        long double term = 1.0L;
        for (int k = 0; k <= n; ++k) {
            exponential[static_cast<std::size_t>(k)] = static_cast<double>(term);
            term /= static_cast<long double>(k + 1);
        }
        const double bound = 4.0 * n * kEpsilon;
        const Worst a = worstOf(integers);
        EXPECT_LE(a.finder, bound) << "integers, degree " << n;
        EXPECT_LE(a.all, bound) << "integers, degree " << n;
        // The small integers are well conditioned: 1, 2, 3 are among the roots.
        EXPECT_GE(a.reported, 3u) << "integers, degree " << n;
        const Worst b = worstOf(exponential);
        EXPECT_LE(b.finder, bound) << "exponential, degree " << n;
        EXPECT_LE(b.all, bound) << "exponential, degree " << n;
        std::printf("degree %d: integers %.3g, exponential %.3g\n", n, a.all, b.all);
    }
}

// Conjugate pairs on the unit circle: coefficients about 1 at both ends and
// up to 1e16 in the middle, beyond what the structured iteration, stable in
// the norm of the coefficients, resolves (backward errors up to 1 before the
// check); and the coefficients N(0, 1) with the constant 1e-310, which made
// the structured iteration stall (no convergence at degree 128 and 200).
TEST(HighDegreeBackwardError, UnitCirclePairsAndATinyConstant) {
    Generator g(0xc1c1e);
    std::vector<std::vector<long double>> factors;
    for (int k = 0; k < 250; ++k) {
        const long double t = 3.14159265358979323846L * static_cast<long double>(g.unit());
        factors.push_back({1.0L, -2.0L * std::cos(t), 1.0L});
    }
    const Worst circle = worstOf(expandFactors(factors));
    EXPECT_LE(circle.all, 4.0 * 500 * kEpsilon);
    for (int n : {128, 200}) {
        std::vector<double> c(static_cast<std::size_t>(n) + 1);
        for (double& v : c) v = normal(g);
        c[0] = 1e-310;
        const Worst w = worstOf(c);  // status 0 asserted there
        EXPECT_GE(w.reported, 1u) << "degree " << n;
        // The root near -1e-310 / c_1 among them, not 0: the check
        // evaluates the terms below the normal range scaled up.
        EXPECT_LE(w.finder, 4.0 * n * kEpsilon) << "degree " << n;
        EXPECT_LE(w.all, 4.0 * n * kEpsilon) << "degree " << n;
    }
}

// The last column where pow over- or underflows on the way (the element
// itself in range): 1e200 + 1e-200 x^N used to give N roots 0 with status
// 0; its one real root is -10^(400 / N).
TEST(HighDegreeBackwardError, APowerOutOfRangeInTheColumn) {
    for (int n : {5, 129}) {
        std::vector<double> c(static_cast<std::size_t>(n) + 1, 0.0);
        c.front() = 1e200;
        c.back() = 1e-200;
        const Worst w = worstOf(c);
        ASSERT_EQ(w.reported, 1u) << "degree " << n;
        // (Only the finder's roots: the matrix of worstOf is formed as
        // written, its column zeros.)
        EXPECT_LE(w.finder, 4.0 * n * kEpsilon) << "degree " << n;
    }
    // Just inside: 1e150 + 1e-150 x^5, s^-5 = 1e-300, formed as written.
    std::vector<double> c(6, 0.0);
    c.front() = 1e150;
    c.back() = 1e-150;
    const Worst w = worstOf(c);
    ASSERT_EQ(w.reported, 1u);
    // The finder's documented bound, 8 n eps + 16 eps: another runtime's pow
    // and exp (Windows) move the root by an ulp or two.
    EXPECT_LE(w.finder, (8.0 * 5 + 16.0) * kEpsilon);
}

}  // namespace
