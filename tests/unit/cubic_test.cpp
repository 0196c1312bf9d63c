// cmath_solveCubic: the three cases, their order of roots, the vector it
// fills, and what non-finite and extreme coefficients give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::RootVector;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<double> solve(double a, double b, double c) {
    RootVector roots;
    EXPECT_EQ(cmath_solveCubic(a, b, c, roots.get()), 0);
    return roots.values();
}

// Where every operation is exact, so are the roots: compared bit for bit.
TEST(Cubic, RepeatedRootsComeOutExact) {
    // x^3 - 3x + 2 = (x + 2)(x - 1)^2: Q = R = 1 exactly, D = 0.
    EXPECT_EQ(bits(solve(0, -3, 2)), bits({-2.0, 1.0, 1.0}));
    // (x - 1)^3: Q = R = 0, tol = 0, neither strict test holds.
    EXPECT_EQ(bits(solve(-3, 3, -1)), bits({1.0, 1.0, 1.0}));
    // x^3 = 0: r = 0, so the simple root r * (-2) - 0 is -0.0.
    EXPECT_EQ(bits(solve(0, 0, 0)), bits({-0.0, 0.0, 0.0}));
    // (x - 2)^3: Q = R = 0, so -a/3 = 2 three times.
    EXPECT_EQ(bits(solve(-6, 12, -8)), bits({2.0, 2.0, 2.0}));
}

struct RoundedCase {
    const char* name;
    double a, b, c;
    std::vector<double> roots;  // in the order they are delivered, to rounding
};

class CubicRounded : public ::testing::TestWithParam<RoundedCase> {};

TEST_P(CubicRounded, GivesTheRootsInTheirOrder) {
    const RoundedCase& k = GetParam();
    const std::vector<double> got = solve(k.a, k.b, k.c);
    ASSERT_EQ(got.size(), k.roots.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], k.roots[i], 4e-15 * std::max(1.0, std::fabs(k.roots[i]))) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CubicRounded,
    ::testing::Values(
        // R exactly 0, D > tol: smallest, largest, middle.
        RoundedCase{"ThreeDistinct", -6, 11, -6, {1, 3, 2}},
        RoundedCase{"ThreeDistinctNegative", 6, 11, 6, {-3, -1, -2}},
        RoundedCase{"OneRealCubeRoot", 0, 0, -8, {2}},
        RoundedCase{"OneRealAllOnes", 1, 1, 1, {-1}},
        // (x - 2)(x^2 + 1): one real root, Cardano.
        RoundedCase{"OneRealWithComplexPair", -2, 1, -2, {2}},
        // (x - 1)(x - 2)^2: simple root first, then the double root twice.
        RoundedCase{"DoubleRootAfterSimple", -5, 8, -4, {1, 2, 2}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Cubic, ReplacesFormerContents) {
    RootVector three({7, 7, 7, 7, 7});
    EXPECT_EQ(cmath_solveCubic(0, -3, 2, three.get()), 0);
    EXPECT_EQ(bits(three.values()), bits({-2.0, 1.0, 1.0}));

    RootVector one({7, 7, 7, 7, 7});
    EXPECT_EQ(cmath_solveCubic(1, 1, 1, one.get()), 0);
    ASSERT_EQ(one.values().size(), 1u);
    EXPECT_NEAR(one.values()[0], -1.0, 1e-15);
}

// Three distinct roots, drawn at random: smallest, largest, middle, each close
// to the true root.
TEST(Cubic, ThreeDistinctRootsComeSmallestLargestMiddle) {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> root(-10.0, 10.0);
    for (int trial = 0; trial < 2000; ++trial) {
        double r[3] = {root(random), root(random), root(random)};
        std::sort(r, r + 3);
        if (r[1] - r[0] < 0.5 || r[2] - r[1] < 0.5) continue;  // well separated
        const double a = -(r[0] + r[1] + r[2]);
        const double b = r[0] * r[1] + r[0] * r[2] + r[1] * r[2];
        const double c = -(r[0] * r[1] * r[2]);
        const std::vector<double> got = solve(a, b, c);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_NEAR(got[0], r[0], 1e-11) << a << " " << b << " " << c;
        EXPECT_NEAR(got[1], r[2], 1e-11) << a << " " << b << " " << c;
        EXPECT_NEAR(got[2], r[1], 1e-11) << a << " " << b << " " << c;
    }
}

// The roots scale with the coefficients while Q^3 and R^2, which grow as the
// sixth power of the roots, neither overflow nor underflow: roots between
// about 1e-51 and 1e51 in magnitude.
TEST(Cubic, ScaledCoefficientsGiveScaledRoots) {
    for (double s : {1e-50, 1e-20, 1e-3, 1.0, 1e3, 1e20, 1e50}) {
        // (x - s)(x - 2s)(x - 3s): three roots.
        const std::vector<double> three = solve(-6 * s, 11 * s * s, -6 * s * s * s);
        ASSERT_EQ(three.size(), 3u) << s;
        EXPECT_NEAR(three[0] / s, 1.0, 1e-12) << s;
        EXPECT_NEAR(three[1] / s, 3.0, 1e-12) << s;
        EXPECT_NEAR(three[2] / s, 2.0, 1e-12) << s;
        // x^3 - 8s^3: one root. The cube root is pow(|y|, 0.3333333333333333),
        // whose exponent is 1.9e-17 short of 1/3: a relative error of
        // 1.9e-17 * |ln y|, about 1.3e-14 at y = 1e300.
        const std::vector<double> one = solve(0, 0, -8 * s * s * s);
        ASSERT_EQ(one.size(), 1u) << s;
        EXPECT_NEAR(one[0] / s, 2.0, 3e-14) << s;
    }
}

// Coefficients are never rejected. A NaN anywhere, or a quantity that
// overflows, makes D or tol NaN or infinite: the repeated-root form, size 3.
TEST(Cubic, NonFiniteCoefficientsTakeTheRepeatedRootForm) {
    for (const auto& abc : std::vector<std::vector<double>>{
             {kNaN, 0, 0}, {0, kNaN, 0}, {0, 0, kNaN}, {kInf, 0, 0}, {-kInf, 0, 0}, {0, kInf, 0},
             {0, -kInf, 0}}) {
        const std::vector<double> got = solve(abc[0], abc[1], abc[2]);
        ASSERT_EQ(got.size(), 3u);
        for (double x : got) EXPECT_TRUE(std::isnan(x));
    }
    // c = +-inf: R = +-inf, so cr(R) = +-inf; the simple root gets the other sign.
    EXPECT_EQ(solve(0, 0, kInf), (std::vector<double>{-kInf, kInf, kInf}));
    EXPECT_EQ(solve(0, 0, -kInf), (std::vector<double>{kInf, -kInf, -kInf}));
}

// Beyond that range the closed form's quantities overflow or underflow: an
// overflowing R^2 makes tol infinite, underflowing Q^3 and R^2 make
// D = tol = 0, and the repeated-root form's values -2r, r, r are not roots.
// The check catches them and the exactly scaled cubic gives the one real root.
TEST(Cubic, OverflowOrUnderflowOfTheDiscriminantIsRepairedByScaling) {
    for (double c : {-1e300, -1e200, -8e-240, 1e300}) {
        const std::vector<double> got = solve(0, 0, c);
        ASSERT_EQ(got.size(), 1u) << c;
        EXPECT_NEAR(got[0] / std::cbrt(-c), 1.0, 1e-15) << c;
    }
    // x^3 + 1e-300 x: Q^3 underflows and R = 0, so the triple-root form gives
    // -0.0, 0, 0; the real root is indeed 0, the other two are +-1e-150 i:
    // sound and complete, kept.
    EXPECT_EQ(bits(solve(0, 1e-300, 0)), bits({-0.0, 0.0, 0.0}));
    // x^3 - 1e-300 x: the same form, but +-1e-150 are real and missing.
    const std::vector<double> pair = solve(0, -1e-300, 0);
    ASSERT_EQ(pair.size(), 3u);
    EXPECT_NEAR(pair[0] / -1e-150, 1.0, 1e-15);
    EXPECT_NEAR(pair[1] / 1e-150, 1.0, 1e-15);
    EXPECT_EQ(pair[2], 0.0);  // -0.0, from the closed form's start
    // Inside the range, huge and tiny roots keep full precision.
    const std::vector<double> big = solve(0, 0, -1e150);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_NEAR(big[0] / 1e50, 1.0, 2e-14);
    const std::vector<double> tiny = solve(0, 0, -8e-150);
    ASSERT_EQ(tiny.size(), 1u);
    EXPECT_NEAR(tiny[0] / 2e-50, 1.0, 2e-14);
}

// What the repair counts as a root the values already give: a repaired root
// y within 10 times its condition times the bound 1e-10 (relative) of a
// value. Two repeated-root forms, close pairs beside a far larger root,
// whose double value lies 5 to 10 of those reaches from the repaired pair:
// the form's bits stay. Two small roots beside a large one whose repaired
// values lie 10 to 50 reaches from the steps' ones, and another pair 10 to
// 20 reaches from them: the repaired bits are given.
TEST(Cubic, TheRepairKeepsValuesWithinTenReachesOfItsRoots) {
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(true);
    const struct {
        double a, b, c;
        std::vector<double> roots;
    } cases[] = {
        {0x1.8f3f3f382df9p+25, 0x1.0ef9cbdee2c6p+16, 0x1.6fd4ebab2d1bdp+4,
         {-0x1.8f3f3f380288ap+25, -0x1.5b83p-11, -0x1.5b83p-11}},
        {-0x1.06cc7cb113555p+15, 0x1.74bbc55e6ad09p-7, -0x1.085403dbd7876p-30,
         {0x1.06cc7cb107fc8p+15, 0x1.6b1ap-23, 0x1.6b1ap-23}},
        {-0x1.14b2181e1fd03p+17, -0x1.264814fced464p-3, -0x1.38fc338a36185p-25,
         {-0x1.1049bc1d0cd29p-21, 0x1.14b2181e28526p+17, -0x1.1040c7eeefccbp-21}},
        {0x1.6f41b85bc17cap+16, 0x1.8b79bdb0573ap-4, 0x1.a9dcd513d5fe7p-26,
         {-0x1.6f41b85bb041ep+16, -0x1.13a959c57525ep-21, -0x1.13adcd6e91468p-21}},
    };
    for (const auto& k : cases) {
        const std::vector<double> got = solve(k.a, k.b, k.c);
        EXPECT_EQ(bits(got), bits(k.roots)) << "got " << zul::test::hexList(got);
    }
}

}  // namespace
