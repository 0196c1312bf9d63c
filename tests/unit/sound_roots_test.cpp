// The closed forms' check and repair: cases whose formula results are no
// roots (over- and underflow, the trigonometric form's small roots, false
// double roots) with the repaired results' exact bits; both sides of the
// soundness test; and the repair's own edge cases. The formula's results for
// the same coefficients are what solveCubicArray gives (it is never
// repaired) and, for the quadratic, what its unscaled steps give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "roots/cubic/solve_cubic_array.hpp"
#include "roots/shared/backward_error.hpp"
#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::hexList;
using zul::test::RootVector;

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kSub = std::numeric_limits<double>::denorm_min();

// ---- the quadratic (sqrt and the four operations: the same bits everywhere)

struct QuadraticCase {
    const char* name;
    double a, b, c;
    std::int32_t count;
    double x1, x2;
};

const QuadraticCase kQuadratic[] = {
    // s (x^2 + x - 2): b*b and 4ac underflow (a false double root -0.5) or
    // overflow (0 and -inf); scaled exactly, the roots 1 and -2.
    {"tiny s of x^2 + x - 2", 1e-170, 1e-170, -2e-170, 2, 0x1p+0, -0x1p+1},
    {"huge s of x^2 + x - 2", 1e154, 1e154, -2e154, 2, 0x1p+0, -0x1p+1},
    // b*b overflows alone: inf and 0 before; MAX and 1/MAX = 2^-1024.
    {"b*b above MAX", 1, -kMax, 1, 2, kMax, 0x0.4p-1022},
    // All three overflowing or underflowing alike: x^2 + x + 1, no real root
    // (NaN roots and a false double root -0.5 before).
    {"all MAX", kMax, kMax, kMax, 0, 0.0, 0.0},
    {"all 1e-300", 1e-300, 1e-300, 1e-300, 0, 0.0, 0.0},
    // 4ac just below 2^1024: D is fine but the tolerance -100 eps m overflows
    // to -inf, and the formula took a false double root (backward error
    // 0.92); just above the largest trusted term, evaluated and repaired.
    {"tolerance overflows", 0x1.fb16d092332e2p+511, 0x1.8d66028198579p+508,
     0x1.c643c9b533c81p+508, 0, 0.0, 0.0},
    // The same quadratic scaled by 2^-16, inside the trusted range: the
    // formula's own verdict, no root.
    {"tolerance in range", 0x1.fb16d092332e2p+495, 0x1.8d66028198579p+492,
     0x1.c643c9b533c81p+492, 0, 0.0, 0.0},
    // Sound results keep the formula's bits: ordinary roots, and a root
    // beyond the range of double, which no repair can give (-1/S).
    {"ordinary roots", 1, -3, 2, 2, 0x1p+1, 0x1p+0},
    {"a root beyond the range", kSub, 1, 1, 2, -0x1p+0, -HUGE_VAL},
    // A root exactly 0 fails the range test and passes the evaluation.
    {"zero root", 3, -6, 0, 2, 0x1p+1, 0.0},
};

class QuadraticRepair : public ::testing::TestWithParam<QuadraticCase> {};

TEST_P(QuadraticRepair, GivesExactBits) {
    const QuadraticCase& k = GetParam();
    double x1 = 7.0;
    double x2 = 7.0;
    std::int32_t count = -1;
    EXPECT_EQ(cmath_solveQuadratic(k.a, k.b, k.c, &x1, &x2, &count), 0);
    EXPECT_EQ(count, k.count);
    EXPECT_EQ(bits(std::vector<double>{x1, x2}), bits(std::vector<double>{k.x1, k.x2}))
        << "got " << hexList({x1, x2});
}

INSTANTIATE_TEST_SUITE_P(Cases, QuadraticRepair, ::testing::ValuesIn(kQuadratic),
                         [](const auto& param_info) { return zul::test::caseName(param_info.param.name); });

// The dispatcher hands the undivided quadratic over: the same repair.
TEST(DispatcherRepair, QuadraticBranchAtExtremeScales) {
    for (double s : {1e-170, 1e154, 1e-300, 1e300}) {
        RootVector roots;
        EXPECT_EQ(cmath_solveMaxDegreeQuartic(0, 0, s, s, -2 * s, roots.get()), 0);
        const std::vector<double> got = roots.values();
        ASSERT_EQ(got.size(), 2u) << s;
        EXPECT_NEAR(got[0], 1.0, 1e-15) << s;
        EXPECT_NEAR(got[1], -2.0, 1e-15) << s;
    }
}

// ---- the cubic ------------------------------------------------------------

std::vector<double> cubic(double a, double b, double c) {
    RootVector roots({5, 5, 5, 5});
    EXPECT_EQ(cmath_solveCubic(a, b, c, roots.get()), 0);
    return roots.values();
}

std::vector<double> written(double a, double b, double c) {
    double slots[3] = {0, 0, 0};
    std::int32_t count = 0;
    EXPECT_EQ(zulmthv::solveCubicArray(a, b, c, slots, &count), 0);
    return std::vector<double>(slots, slots + count);
}

bool allSound(double a, double b, double c, const std::vector<double>& values) {
    const double p[4] = {1, a, b, c};
    for (double x : values) {
        if (!zulmthv::roots::isSoundRoot(p, 3, x)) return false;
    }
    return true;
}

struct CubicCase {
    const char* name;
    double a, b, c;
    std::vector<double> roots;
};

// x^3 + a x^2 + b x + c from its roots, in double.
CubicCase fromRoots(const char* name, double r1, double r2, double r3, std::vector<double> roots) {
    return {name, -(r1 + r2 + r3), r1 * r2 + r1 * r3 + r2 * r3, -(r1 * r2 * r3), std::move(roots)};
}

const CubicCase kCubic[] = {
    // R^2 overflows: three finite values for a cubic with one real root.
    {"x^3 - 1e300", 0, 0, -1e300, {0x1.249ad2594c37dp+332}},
    // Q^3 overflows: -0.0, 0, 0 missed the roots +-1e100.
    {"x^3 - 1e200 x", 0, -1e200, 0, {-0x1.249ad2594c37dp+332, 0x1.249ad2594c37dp+332, -0.0}},
    // Mixed magnitudes: the trigonometric form's small roots are accurate only
    // relative to the largest (backward errors of 1e-6 and 1e-4 before).
    fromRoots("roots 1e-5, -3e-3, 700", 1e-5, -3e-3, 7e2,
              {-0x1.89374bc6a7efap-9, 0x1.5e00000000001p+9, 0x1.4f8b588e368f0p-17}),
    // D within the tolerance: the repeated-root form's false double root
    // 1.5e-8 in place of 1e-8 and 2e-8.
    fromRoots("roots 1e-8, 2e-8, 1", 1e-8, 2e-8, 1.0,
              {0x1.5798ee2308c3cp-27, 0x1p+0, 0x1.5798ee2308c3cp-26}),
    // Roots near 1e70: Q^3 overflows.
    fromRoots("roots 1e70, 2e70, -3e70", 1e70, 2e70, -3e70,
              {-0x1.1630c2126556dp+234, 0x1.72ebad6ddc73ep+233, 0x1.72ebad6ddc73bp+232}),
    // A zero constant term: the root 0 came out as 1.1e-16 (a backward error
    // of 1); repaired in the repeated-root order, simple root first.
    {"x (x + 1)^2", 2, 1, 0, {-0.0, -0x1p+0, -0x1p+0}},
    {"x^2 (x - 1)", -1, 0, 0, {0x1p+0, -0.0, -0.0}},
};

class CubicRepair : public ::testing::TestWithParam<CubicCase> {};

TEST_P(CubicRepair, GivesSoundRootsWithExactBits) {
    const CubicCase& k = GetParam();
    const std::vector<double> got = cubic(k.a, k.b, k.c);
    // The closed form's values are unsound or miss a root: they move.
    EXPECT_NE(bits(got), bits(written(k.a, k.b, k.c))) << "nothing was repaired";
    EXPECT_TRUE(allSound(k.a, k.b, k.c, got)) << hexList(got);
    ASSERT_EQ(got.size(), k.roots.size()) << hexList(got);
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(true);
    EXPECT_EQ(bits(got), bits(k.roots)) << "got " << hexList(got);
}

INSTANTIATE_TEST_SUITE_P(Cases, CubicRepair, ::testing::ValuesIn(kCubic),
                         [](const auto& param_info) { return zul::test::caseName(param_info.param.name); });

// Both sides of the bound 1e-10: three-real-root cubics whose closed-form
// values have a worst backward error of 6.3e-11 (kept, bit for bit the array
// form's) and of 1.5e-10 (repaired).
TEST(CubicRepair, KeepsAJustSoundResultAndRepairsAJustUnsoundOne) {
    const double a1 = 0x1.c864cd2c24ae8p+4, b1 = 0x1.1d27e8e25fcb1p+1, c1 = 0x1.4a3131bae6bbdp-9;
    ASSERT_TRUE(allSound(a1, b1, c1, written(a1, b1, c1)));
    EXPECT_EQ(bits(cubic(a1, b1, c1)), bits(written(a1, b1, c1)));

    const double a2 = -0x1.bc9848e89f763p+5, b2 = 0x1.230aae4d8cebcp-1, c2 = 0x1.39eafa7f02b35p-9;
    const std::vector<double> before = written(a2, b2, c2);
    ASSERT_FALSE(allSound(a2, b2, c2, before));
    const std::vector<double> after = cubic(a2, b2, c2);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(allSound(a2, b2, c2, after)) << hexList(after);
    EXPECT_NE(bits(after), bits(before));
    // Still smallest, largest, middle.
    EXPECT_LT(after[0], after[2]);
    EXPECT_LT(after[2], after[1]);
}

// Coefficients spanning more than the exponent range: one scaling of the
// cubic cannot keep b and c (4 and -0.9 beside a = 2.5e305 underflow), so
// the roots beside the large one come from the deflated quadratic on the
// coefficients as they are: -a and about +-6e-153 (the closed form gave
// -0.0 twice).
TEST(CubicRepair, CoefficientsBeyondOneScaling) {
    const double a = 2.525013436063635e+305, b = 4.0, c = -0.916435114639969;
    const std::vector<double> got = cubic(a, b, c);
    ASSERT_EQ(got.size(), 3u) << hexList(got);
    EXPECT_TRUE(allSound(a, b, c, got)) << hexList(got);
    EXPECT_EQ(got[0], -a);  // smallest, largest, middle
    EXPECT_GT(got[1], 0.0);
    EXPECT_LT(got[2], 0.0);
    EXPECT_NEAR(got[1] * got[1] * a, 0.916, 0.01);  // a x^2 + c ~ 0
    EXPECT_NEAR(got[2] * got[2] * a, 0.916, 0.01);
}

// Exact multiple roots keep the closed form's exact values; NaN and
// infinite coefficients keep their documented values (no repair is tried).
TEST(CubicRepair, LeavesExactRootsAndNonFiniteCoefficientsAlone) {
    EXPECT_EQ(bits(cubic(0, -3, 2)), bits({-2.0, 1.0, 1.0}));
    EXPECT_EQ(bits(cubic(-3, 3, -1)), bits({1.0, 1.0, 1.0}));
    EXPECT_EQ(bits(cubic(0, 0, 0)), bits({-0.0, 0.0, 0.0}));
    const double inf = HUGE_VAL;
    EXPECT_EQ(cubic(0, 0, inf), (std::vector<double>{-inf, inf, inf}));
    for (double x : cubic(std::nan(""), 0, 0)) EXPECT_TRUE(std::isnan(x));
    // x^3 + 1e-300 x: -0.0, 0, 0 is sound (0 is the root) and complete (the
    // other two are +-1e-150 i): kept.
    EXPECT_EQ(bits(cubic(0, 1e-300, 0)), bits({-0.0, 0.0, 0.0}));
}

// The dispatcher's cubic branch divides by the leading coefficient, which
// cannot overflow (every coefficient is within 1e12 of it); its values are
// the cubic solver's, repaired alike.
TEST(DispatcherRepair, CubicBranchAtExtremeScales) {
    for (double s : {1e-300, 1e-150, 1e150, 1e300}) {
        RootVector roots;
        EXPECT_EQ(cmath_solveMaxDegreeQuartic(0, s, 0, 0, -s * 1e-3, roots.get()), 0);
        const std::vector<double> got = roots.values();
        ASSERT_EQ(got.size(), 1u) << s;
        EXPECT_NEAR(got[0], 0.1, 1e-16) << s;
    }
}

}  // namespace
