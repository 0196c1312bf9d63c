// cmath_solveForYEqualsXPlusXXXKMinusC: the root of k*x^3 + x - c = 0 that each
// form gives, the residual check and its fallback x = c, the bound between the
// trigonometric form and the cubic solver, and extreme and non-finite inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

double solve(double c, double k) {
    double x = 12345.0;
    EXPECT_EQ(cmath_solveForYEqualsXPlusXXXKMinusC(c, k, &x), 0) << c << " " << k;
    return x;
}

double residual(double c, double k, double x) { return k * x * x * x + x - c; }

TEST(CubicWithLinearTerm, ZeroKGivesC) {
    for (double k : {0.0, -0.0}) {
        for (double c : {3.5, -0.0, 1e300, kInf, -kInf}) {
            EXPECT_EQ(bits(solve(c, k)), bits(c)) << c << " " << k;
        }
        EXPECT_TRUE(std::isnan(solve(kNaN, k)));
    }
}

// With c = 0 the bound |k c^3| is 0: only an exact root passes, otherwise the
// result is c. Either way x is zero, for every k, infinite ones included.
TEST(CubicWithLinearTerm, ZeroCGivesZero) {
    for (double k : {1.0, -1.0, 0.01, -0.01, 1e300, -1e300, 1e-300, -1e-300, kInf, -kInf}) {
        EXPECT_EQ(solve(0.0, k), 0.0) << k;
    }
}

struct RootCase {
    const char* name;
    double c, k, x;  // x to rounding
};

class CubicWithLinearTermRoots : public ::testing::TestWithParam<RootCase> {};

TEST_P(CubicWithLinearTermRoots, GivesTheRoot) {
    const RootCase& p = GetParam();
    const double x = solve(p.c, p.k);
    EXPECT_NEAR(x, p.x, 1e-10 * std::fabs(p.x));
    EXPECT_NEAR(residual(p.c, p.k, x), 0.0, 1e-14 * std::fabs(p.c));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CubicWithLinearTermRoots,
    ::testing::Values(
        RootCase{"CardanoExactRoot", 2, 1, 1},
        RootCase{"CardanoSmallK", 1, 0.01, 0.99028852405},
        RootCase{"CardanoNegativeC", -2, 1, -1},
        // The middle of -10.467, 1.010 and 9.456.
        RootCase{"TrigonometricMiddleRoot", 1, -0.01, 1.0103125788},
        RootCase{"TrigonometricNegativeC", -1, -0.01, -1.0103125788},
        // r about 13: the only real root, from the cubic solver.
        RootCase{"CubicSolverPath", 5, -1, -1.9041608591},
        RootCase{"CubicSolverPathNegativeC", -5, -1, 1.9041608591}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The trigonometric form keeps r up to 1.000001 inclusive, clamped to 1, where
// it gives sqrt(t) = sqrt(-1/(3k)), the double root of r = 1; just above it
// the cubic solver gives the only real root, near -2 sqrt(t). For r in
// (1, 1.000001] there is only that root, and sqrt(t) is no root (backward
// error 1e-7 at r = 1.000001): the check replaces it with the real root, so
// both sides of the bound give it.
TEST(CubicWithLinearTerm, TheTrigonometricBoundIsInclusive) {
    const double k = -0.5;
    const double t = -0.3333333333333333 / k;
    auto ratio = [&](double c) { return ((-0.5 / k) * c) / std::sqrt((t * t) * t); };
    const double atBound = 0.54433159828287125;
    const double above = std::nextafter(atBound, 1.0);
    ASSERT_EQ(ratio(atBound), 1.000001);
    ASSERT_GT(ratio(above), 1.000001);

    EXPECT_EQ(bits(solve(atBound, k)), bits(-0x1.a20bda0c0e2d4p+0));
    EXPECT_NEAR(solve(above, k), -1.6329933432991099, 1e-12);
    EXPECT_EQ(bits(solve(-atBound, k)), bits(0x1.a20bda0c0e2d4p+0));
    EXPECT_NEAR(solve(-above, k), 1.6329933432991099, 1e-12);
    // Just inside r = 1, where the two roots are still real, the middle one
    // is sound and stays: 1 - 1e-12 of the bound's c.
    const double inside = atBound / 1.000001 * (1 - 1e-12);
    EXPECT_LE(std::fabs(solve(inside, k) - std::sqrt(t)), 1e-5);
}

// A cube root's argument that underflows to 0 makes A = 0; 1 stands in as the
// divisor, so the candidates are x1 = -2 and x2 = 1, and the residual check
// chooses between them and c.
TEST(CubicWithLinearTerm, VanishingAChoosesAmongMinusTwoOneAndC) {
    EXPECT_EQ(bits(solve(1, 1e-300)), bits(1.0));    // x2, residual 0
    EXPECT_EQ(bits(solve(-2, 1e-300)), bits(-2.0));  // x1, residual 0
    EXPECT_EQ(bits(solve(5, 1e-300)), bits(5.0));    // neither: c
}

// Both closed forms take x = c when their candidate's residual exceeds that of
// c, which for a tiny k is the better answer: the root tends to c as k -> 0.
TEST(CubicWithLinearTerm, TinyKGivesC) {
    for (double c : {1.0, -3.0, 1e-300}) {
        EXPECT_EQ(bits(solve(c, 1e-300)), bits(c)) << c;
        EXPECT_EQ(bits(solve(c, -1e-300)), bits(c)) << c;
        // Subnormal k: 1/k overflows and the cubic solver meets infinite
        // coefficients; c is still the answer, not NaN.
        const double subnormal = std::numeric_limits<double>::denorm_min();
        EXPECT_EQ(bits(solve(c, subnormal)), bits(c)) << c;
        EXPECT_EQ(bits(solve(c, -subnormal)), bits(c)) << c;
        EXPECT_EQ(bits(solve(c, -1e-310)), bits(c)) << c;
    }
}

// Where c^2 |k| is moderate, every form gives a root to rounding. Far from 1
// either way the formulas cancel: the closed forms lose about
// max(c^2 |k|, 1 / (|c| sqrt|k|)) ulps.
TEST(CubicWithLinearTerm, ResidualIsSmallForModerateInputs) {
    for (double c : {-3.0, -0.5, 0.5, 7.0}) {
        for (double k : {-10.0, -1.0, -0.1, 0.1, 1.0, 10.0}) {
            const double x = solve(c, k);
            const double scale = std::fabs(k * x * x * x) + std::fabs(x) + std::fabs(c);
            EXPECT_LE(std::fabs(residual(c, k, x)), 1e-12 * scale) << c << " " << k << " " << x;
        }
    }
}

// k > 0 and c > 0: Cardano's sum has two positive terms and stays accurate
// up to where 27 c^2 k overflows.
TEST(CubicWithLinearTerm, CardanoIsAccurateForPositiveC) {
    for (double c : {1e3, 1e6, 1e20, 1e100, 1e150}) {
        const double x = solve(c, 1.0);
        EXPECT_LE(std::fabs(residual(c, 1.0, x)), 1e-13 * c) << c;
    }
}

// k > 0 and c < 0: sqrt(M) * 12 sqrt(3) + 108 c cancels, with an error that
// grows as c^2 k (about 1e-15 c^2 k relative); when it cancels to 0 exactly,
// A = 0 and the candidates are -2 and 1, and x1 = -2 had the smaller
// residual (1e8). The check finds such results unsound and the bracketed
// Newton iteration gives the root.
TEST(CubicWithLinearTerm, CardanoLosesAccuracyForLargeNegativeC) {
    EXPECT_EQ(bits(solve(-1000, 1)), bits(-0x1.3eeeef316f438p+3));
    EXPECT_EQ(bits(solve(-1e8, 1)), bits(-0x1.d0287d83ffb8ep+8));  // -464.158...
    EXPECT_EQ(bits(solve(-1e9, 1)), bits(-0x1.f3fff513cc1e1p+9));  // -999.99966...
}

// Out of range, the formulas overflow or underflow and the results are those
// of the overflowed quantities (documented in the header).
TEST(CubicWithLinearTerm, ExtremeAndNonFiniteInputs) {
    // k > 0: 27 c^2 k overflows, A = inf, and x1 = inf passed the bound,
    // which has overflowed as well; the check repairs the infinite root to
    // the finite one, +-1e100.
    EXPECT_EQ(bits(solve(1e300, 1)), bits(0x1.249ad2594c37dp+332));
    EXPECT_EQ(bits(solve(-1e300, 1)), bits(-0x1.249ad2594c37dp+332));
    EXPECT_EQ(solve(kInf, 1), kInf);
    EXPECT_EQ(solve(-kInf, 1), -kInf);  // NaN residuals: c
    EXPECT_EQ(solve(1, kInf), 1.0);     // NaN residuals: c
    // k = 1e300: k*k overflows, so A = inf and both candidates fail: c, no
    // root; repaired to the root 1e-100.
    EXPECT_EQ(bits(solve(1, 1e300)), bits(0x1.bff2ee48e0530p-333));
    // k < 0 with |r| huge: the cubic solver's repeated-root form, whose R^2
    // has overflowed, gave -2 cr(R) = -1.587e100; repaired to -1e100.
    EXPECT_EQ(bits(solve(1e300, -1)), bits(-0x1.249ad2594c37dp+332));
    EXPECT_EQ(solve(kInf, -1), -kInf);
    EXPECT_EQ(solve(-kInf, -1), kInf);
    // NaN c or k: NaN.
    EXPECT_TRUE(std::isnan(solve(kNaN, 1)));
    EXPECT_TRUE(std::isnan(solve(kNaN, -1)));
    EXPECT_TRUE(std::isnan(solve(1, kNaN)));
    // k = -inf: r is NaN, the cubic solver on x^3 - 0 x - 0: -0.0.
    EXPECT_EQ(bits(solve(1, -kInf)), bits(-0.0));
}

// On the cubic-solver path x is the first element of the solver's vector.
TEST(CubicWithLinearTerm, CubicSolverPathGivesTheCubicSolversRoot) {
    for (double c : {5.0, -5.0, 2.0, 100.0}) {
        const double k = -1.0;
        zul::test::RootVector roots;
        const double invk = 1.0 / k;
        ASSERT_EQ(cmath_solveCubic(0.0, invk, -(invk * c), roots.get()), 0);
        ASSERT_EQ(roots.values().size(), 1u);
        EXPECT_EQ(bits(solve(c, k)), bits(roots.values()[0])) << c;
    }
}

}  // namespace
