// cmath_solveQuartic: Ferrari's roots in the order of their production, the
// biquadratic exit, the fourfold root, and what non-finite and extreme
// coefficients give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::RootVector;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<double> solve(double a, double b, double c, double d) {
    RootVector roots({5, 5, 5});
    EXPECT_EQ(cmath_solveQuartic(a, b, c, d, roots.get()), 0);
    return roots.values();
}

struct QuarticCase {
    const char* name;
    double a, b, c, d;
    std::vector<double> roots;  // in the order of production
};

class QuarticRounded : public ::testing::TestWithParam<QuarticCase> {};

// The order exactly, the values to rounding.
TEST_P(QuarticRounded, GivesTheRootsInTheirOrder) {
    const QuarticCase& k = GetParam();
    const std::vector<double> got = solve(k.a, k.b, k.c, k.d);
    ASSERT_EQ(got.size(), k.roots.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], k.roots[i], 1e-14 * std::max(1.0, std::fabs(k.roots[i]))) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarticRounded,
    ::testing::Values(
        // Resolvent roots 14, 11, 10; y = 14 splits it: R = 2, S = 1, T = 0.
        QuarticCase{"FourRealRoots", -10, 35, -50, 24, {4, 3, 1, 2}},
        // x^4 - 5x^2 + 4: resolvent roots 4, -4, -5; y = 4 splits it.
        QuarticCase{"Biquadratic", 0, -5, 0, 4, {2, 1, -2, -1}},
        // (x^2 + 1)(x - 1)(x - 2): only the first factor is real.
        QuarticCase{"OneRealFactor", -3, 3, -3, 2, {2, 1}},
        // (x - 1)^2 (x - 3)^2: at y = 10 D2 = E2 = 0 exactly, both factors are
        // rejected, and the double resolvent root 6 gives them through the
        // vanishing-R case.
        QuarticCase{"TwoDoubleRoots", -8, 22, -24, 9, {3, 1, 1, 3}},
        // x^4 + x^2: y = 1 falls in the vanishing-R case with T = 2.
        QuarticCase{"VanishingR", 0, 1, 0, 0, {0, 0}},
        // (x + 1)(x + 2)(x - 3)(x - 5), mixed signs.
        QuarticCase{"MixedSigns", -5, -7, 29, 30, {5, 3, -2, -1}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct ExactCase {
    const char* name;
    double a, b, c, d;
    std::vector<double> roots;  // bit for bit
};

class QuarticExact : public ::testing::TestWithParam<ExactCase> {};

TEST_P(QuarticExact, GivesExactlyTheseRoots) {
    const ExactCase& k = GetParam();
    EXPECT_EQ(bits(solve(k.a, k.b, k.c, k.d)), bits(k.roots));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarticExact,
    ::testing::Values(
        // The biquadratic exit: R exactly 0, a = b = c = 0, d < 0.
        ExactCase{"XToTheFourMinus16", 0, 0, 0, -16, {2, -2}},
        ExactCase{"XToTheFourMinusTiny", 0, 0, 0, -1e-300, {std::sqrt(std::sqrt(1e-300)),
                                                             -std::sqrt(std::sqrt(1e-300))}},
        ExactCase{"XToTheFourMinusHuge", 0, 0, 0, -1e300, {std::sqrt(std::sqrt(1e300)),
                                                            -std::sqrt(std::sqrt(1e300))}},
        // No real root: every resolvent root tried, the vector empty.
        ExactCase{"XToTheFourPlusOne", 0, 0, 0, 1, {}},
        ExactCase{"SquareOfXSquaredPlusOne", 0, 2, 0, 1, {}},
        ExactCase{"XToTheFourPlusTiny", 0, 0, 0, 1e-300, {}},
        // Fourfold roots: Ferrari's steps give none, the fourth-power test
        // gives -a/4 four times.
        ExactCase{"XToTheFour", 0, 0, 0, 0, {0.0, 0.0, 0.0, 0.0}},
        ExactCase{"NegativeZeroCoefficients", -0.0, -0.0, -0.0, -0.0, {0.0, 0.0, 0.0, 0.0}},
        ExactCase{"XMinusTwoToTheFour", -8, 24, -32, 16, {2, 2, 2, 2}},
        ExactCase{"XMinusOneToTheFour", -4, 6, -4, 1, {1, 1, 1, 1}},
        ExactCase{"XPlusThreeToTheFour", 12, 54, 108, 81, {-3, -3, -3, -3}},
        // Rounded decimals: within 100 ulps of (x - 0.1)^4.
        ExactCase{"XMinusATenthToTheFour", -0.4, 0.06, -0.004, 0.0001, {0.1, 0.1, 0.1, 0.1}},
        // The test is free of scale: (x - 1e-75)^4 as well.
        ExactCase{"TinyFourfoldRoot", -4e-75, 6e-150, -4e-225, 1e-300,
                  {1e-75, 1e-75, 1e-75, 1e-75}},
        // (x - 3)^4 + 8.1e-12: complex roots 3 +- 1.3e-3 (1 +- i)/sqrt(2),
        // 1e-13 of d away from a fourth power, beyond the test's tolerance.
        ExactCase{"JustOffAFourthPower", -12, 54, -108, 81.0000000000081, {}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Quadratic factors that are perfect squares. The steps reject both factors
// when both discriminants are zero (x^2 (x - 1)^2: D2 = E2 = 0 exactly at
// y = 1, the other resolvent roots -5.6e-17 fail the R2 test) or a little
// below it (rounded coefficients); when nothing else gives a root, a factor
// whose discriminant is above -1e-14 times the size of the terms of S and T
// gives its double root twice. The same bits come through the dispatcher,
// here with the leading coefficient 2 and the others doubled (exactly).
struct SquareCase {
    const char* name;
    double a, b, c, d;
    std::vector<double> roots;  // bit for bit
};

class QuarticSquareFactors : public ::testing::TestWithParam<SquareCase> {};

TEST_P(QuarticSquareFactors, GiveTheirDoubleRoots) {
    const SquareCase& k = GetParam();
    EXPECT_EQ(bits(solve(k.a, k.b, k.c, k.d)), bits(k.roots));
    RootVector roots({5, 5});
    EXPECT_EQ(cmath_solveMaxDegreeQuartic(2, 2 * k.a, 2 * k.b, 2 * k.c, 2 * k.d, roots.get()), 0);
    EXPECT_EQ(bits(roots.values()), bits(k.roots));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarticSquareFactors,
    ::testing::Values(
        // Exact: both discriminants exactly 0; the first factor's roots first.
        SquareCase{"XSquaredTimesXMinusOneSquared", -2, 1, 0, 0, {1, 1, 0, 0}},
        SquareCase{"XSquaredTimesXPlusOneSquared", 2, 1, 0, 0, {0, 0, -1, -1}},
        SquareCase{"XSquaredTimesXMinusAHalfSquared", -1, 0.25, 0, 0, {0.5, 0.5, 0, 0}},
        // x^2 (x - 0.1)^2, b = 0.1^2 rounded: the perfect-square step gives
        // 0.1 twice and -6.9e-18 twice, which is not a root of a quartic
        // with c = d = 0 (backward error 1); the refined factors give 0 exactly.
        SquareCase{"XSquaredTimesXMinusATenthSquared", -0.2, 0.010000000000000002, 0, 0,
                   {0.0, 0.0, 0.1, 0.1}},
        // (x + 1.2)^2 (x + 0.9)^2 multiplied out in double: D2 = E2 at
        // -9.3e-15 of the terms, inside the bound.
        SquareCase{"RoundedTwoDoubleRootsInside", 4.2, 6.57, 4.5360000000000005, 1.1664,
                   {-0.8999999999993004, -0.8999999999993004, -1.2000000000006996,
                    -1.2000000000006996}},
        // (x + 2.9)^2 ((x + 2)^2 + 1/16) multiplied out in double: D2 is
        // -1.8e-14 of the terms of S but -3.3e-15 of those of T, which count
        // too; the complex factor stays out.
        SquareCase{"RoundedDoubleRootBesideAComplexPair", 9.8, 35.6725, 57.2025, 34.165625,
                   {-2.900000000000344, -2.900000000000344}},
        // (x - 2.7)^2 (x - 3.3)^2 the same way: -1.06e-14 of the terms,
        // beyond the bound, so the steps give no root; the polynomial as
        // rounded has four real roots, pairs split by 3e-7 relative, and
        // the repair gives them from the factors.
        SquareCase{"RoundedTwoDoubleRootsOutside", -12, 53.81999999999999, -106.92,
                   79.38810000000001,
                   {0x1.59999cfdbd2dp+1, 0x1.599996357665ep+1, 0x1.a6666aa0bccb7p+1,
                    0x1.a666622c0fa1bp+1}},
        // No real root: the complex pair +-7.9e-4 i beside +-1270 i. Its
        // factor's discriminant is -7.7e-13 of the terms; a looser bound
        // would give a false double root there.
        SquareCase{"SmallComplexPairBesideALargeOne", -5.506614210301261e-07,
                   1613726.9335600666, 0, 1, {}},
        // x^4 + 1e-300: the resolvent underflows to y^3 = 0, R is exactly 0
        // and T is set, not computed; D2 = E2 = 0 there say nothing.
        SquareCase{"XToTheFourPlusTiny", 0, 0, 0, 1e-300, {}},
        // (x + 2)^4 + (x + 2)^2 + r with r near 1e-13, no real root but a
        // complex pair -2 +- i sqrt(r): the largest resolvent root is 25
        // with R2 within eps1, so the split is the vanishing-R one, T is
        // 2 sqrt(y^2 - 4d) and both factors are rejected. Its first factor's
        // discriminant against the bound -1e-14 * max(s, t) = -5e-13 (s = 50
        // from 2b, t = 18 from 2 max(|y|, 2 sqrt|d|), over the denominator 1):
        // at d = 0x1.4000000000026p+4 it is -2.3e-13, inside: the double
        // root -2 (a sound root, backward error 5e-16) ...
        SquareCase{"VanishingRSquareInside", 8, 25, 36, 0x1.4000000000026p+4,
                   {-0x1.fffffee1c8864p+0, -0x1.fffffee1c8864p+0}},
        // ... and one ulp of d lower it is -2.7e-12, beyond: no root.
        SquareCase{"VanishingRSquareOutside", 8, 25, 36, 0x1.4000000000025p+4, {}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Quartic, ReplacesFormerContents) {
    for (const std::vector<double>& former : {std::vector<double>{}, std::vector<double>{1, 2, 3, 4, 5, 6}}) {
        RootVector roots;
        for (double x : former) ASSERT_EQ(cstd_vectord_pushBack(roots.get(), &x), 0);
        EXPECT_EQ(cmath_solveQuartic(0, 0, 0, 1, roots.get()), 0);
        EXPECT_TRUE(roots.values().empty());
        EXPECT_EQ(cmath_solveQuartic(0, -5, 0, 4, roots.get()), 0);
        EXPECT_EQ(roots.values().size(), 4u);
    }
}

// Random quartics with known real roots: 4, 2 or 0 of them, always in pairs.
TEST(Quartic, RandomQuarticsGiveTheirRealRoots) {
    std::mt19937_64 random(77);
    std::uniform_real_distribution<double> uniform(-5.0, 5.0);
    auto multiply = [](std::vector<double> p, double s1, double s0) {
        // p * (x^2 + s1 x + s0); p ascending
        std::vector<double> out(p.size() + 2, 0.0);
        for (std::size_t i = 0; i < p.size(); ++i) {
            out[i] += p[i] * s0;
            out[i + 1] += p[i] * s1;
            out[i + 2] += p[i];
        }
        return out;
    };
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<double> expected;
        std::vector<double> p{1.0};
        for (int factor = 0; factor < 2; ++factor) {
            const double u = uniform(random), v = uniform(random);
            const int kind = trial % 4;  // 0, 1: one complex pair; 2: none; 3: two
            if (kind == factor || kind == 3) {  // complex pair u +- i(|v| + 1)
                p = multiply(p, -2 * u, u * u + (std::fabs(v) + 1) * (std::fabs(v) + 1));
            } else {
                p = multiply(p, -(u + v), u * v);
                expected.push_back(u);
                expected.push_back(v);
            }
        }
        std::sort(expected.begin(), expected.end());
        bool separated = true;
        for (std::size_t i = 1; i < expected.size(); ++i) separated &= expected[i] - expected[i - 1] > 0.3;
        if (!separated) continue;

        std::vector<double> got = solve(p[3], p[2], p[1], p[0]);
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got.size(), expected.size()) << p[3] << " " << p[2] << " " << p[1] << " " << p[0];
        // Ferrari's method loses digits to cancellation: some 1e-8 here.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-7);
    }
}

// Quartics whose one real resolvent root y has y + q = 0 exactly, computed a
// few hundred ulps too low by Cardano's form: the strict test of R2 alone
// would skip it and report no root although two are real. The largest
// resolvent root is then tried again with R2 = 0.
TEST(Quartic, RealRootsSurviveAnInexactResolventRoot) {
    struct Case {
        double a, b, c, d;
        double root;  // the real roots are root and `other`
        double other;
    };
    const double sqrt33 = std::sqrt(33.0);
    const double sqrt3 = std::sqrt(3.0);
    const Case cases[] = {
        // x^4 - 5x^2 - 2: x^2 = (5 + sqrt 33) / 2
        {0, -5, 0, -2, std::sqrt((5 + sqrt33) / 2), -std::sqrt((5 + sqrt33) / 2)},
        // (x^2 - x)^2 = 3: x^2 - x - sqrt 3 = 0
        {-2, 1, 0, -3, (1 + std::sqrt(1 + 4 * sqrt3)) / 2, (1 - std::sqrt(1 + 4 * sqrt3)) / 2},
        // x^4 + x^2 - 8x - 2^110: roots near +-2^27.5
        {0, 1, -8, -std::ldexp(1.0, 110), 189812531.24850312, -189812531.24850312},
    };
    for (const Case& k : cases) {
        const std::vector<double> got = solve(k.a, k.b, k.c, k.d);
        ASSERT_EQ(got.size(), 2u) << k.a << " " << k.b << " " << k.c << " " << k.d;
        EXPECT_NEAR(got[0], k.root, 1e-7 * std::fabs(k.root));
        EXPECT_NEAR(got[1], k.other, 1e-7 * std::fabs(k.other));
    }
    // Without real roots the retry finds none either.
    EXPECT_TRUE(solve(0, 2, 0, 1).empty());  // (x^2 + 1)^2
    EXPECT_TRUE(solve(0, 0, 0, 1).empty());  // x^4 + 1
}

// Roots scale with the coefficients while the resolvent's Q^3, which grows as
// the twelfth power of the roots, neither overflows nor underflows: roots of
// about 1e-25 to 1e25 in magnitude.
TEST(Quartic, ScaledQuarticsGiveScaledRoots) {
    for (double s : {1e-24, 1e-10, 1.0, 1e10, 1e24}) {
        const std::vector<double> got = solve(-10 * s, 35 * s * s, -50 * s * s * s,
                                              24 * s * s * s * s);
        ASSERT_EQ(got.size(), 4u) << s;
        const double expected[] = {4, 3, 1, 2};
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i] / s, expected[i], 1e-12) << s;
    }
}

// Coefficients are not validated. A NaN, an infinity or an overflowing
// intermediate makes the quantities NaN or infinite; the strict tests fail on
// NaN, so such a quartic usually ends without a root, as success.
TEST(Quartic, NonFiniteCoefficients) {
    const double specials[] = {kNaN, kInf, -kInf};
    for (int position = 0; position < 4; ++position) {
        for (double v : specials) {
            double k[4] = {0, 0, 0, 0};
            k[position] = v;
            const std::vector<double> got = solve(k[0], k[1], k[2], k[3]);
            if (position == 3 && v == -kInf) {  // the biquadratic exit
                EXPECT_EQ(got, (std::vector<double>{kInf, -kInf}));
            } else {
                EXPECT_TRUE(got.empty()) << position << " " << v;
            }
        }
    }
}

// One huge or tiny coefficient, the others 0. Ferrari's resolvent overflows
// or underflows on most of them and ends without a root, or with values that
// are not roots (x^4 - 1e-300 x^2 gave four values near 1e-151, backward
// error 0.94); the check finds that and the factors, scaled by a power of
// two, give the roots: 0 as many times as it comes out of its factor, and
// the others to rounding. A double root 0 alone (x^4 + 1e300 x^2) is not
// counted missing.
struct ExtremeCase {
    const char* name;
    int position;
    double value;
    std::vector<double> roots;  // bit for bit
};

class QuarticExtreme : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(QuarticExtreme, GivesTheRootsOrNone) {
    const ExtremeCase& e = GetParam();
    double k[4] = {0, 0, 0, 0};
    k[e.position] = e.value;
    EXPECT_EQ(bits(solve(k[0], k[1], k[2], k[3])), bits(e.roots));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarticExtreme,
    ::testing::Values(
        ExtremeCase{"AHuge", 0, 1e300, {-1e300, -0.0, 0.0, 0.0}},
        ExtremeCase{"AHugeNegative", 0, -1e300, {0.0, 0.0, 1e300, 0.0}},
        ExtremeCase{"ATiny", 0, 1e-300, {-1e-300, -0.0, 0.0, 0.0}},
        ExtremeCase{"ATinyNegative", 0, -1e-300, {0.0, 0.0, 1e-300, 0.0}},
        ExtremeCase{"BHuge", 1, 1e300, {}},
        ExtremeCase{"BHugeNegative", 1, -1e300, {0.0, 0.0, -1e150, 1e150}},
        ExtremeCase{"BTiny", 1, 1e-300, {}},
        ExtremeCase{"BTinyNegative", 1, -1e-300, {0.0, 0.0, -0x1.a2fe76a3f9475p-499, 0x1.a2fe76a3f9475p-499}},
        ExtremeCase{"CHuge", 2, 1e300, {-0x1.249ad2594c37cp+332, -0.0}},
        ExtremeCase{"CHugeNegative", 2, -1e300, {1e100, 0.0}},
        ExtremeCase{"CTiny", 2, 1e-300, {-1e-100, -0.0}},
        ExtremeCase{"CTinyNegative", 2, -1e-300, {1e-100, 0.0}},
        ExtremeCase{"DHuge", 3, 1e300, {}},
        ExtremeCase{"DHugeNegative", 3, -1e300, {0x1.1afd6ec0e1411p+249, -0x1.1afd6ec0e1411p+249}},
        ExtremeCase{"DTiny", 3, 1e-300, {}},
        ExtremeCase{"DTinyNegative", 3, -1e-300, {0x1.cf2b1970e7258p-250, -0x1.cf2b1970e7258p-250}}),
    [](const ::testing::TestParamInfo<ExtremeCase>& p) { return std::string(p.param.name); });

}  // namespace
