// The backward error that every closed form checks its roots with.
#include "roots/shared/backward_error.hpp"
#include "roots/shared/root_condition.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using zulmthv::roots::backwardError;
using zulmthv::roots::isSoundRoot;
using zulmthv::roots::kSoundBound;

constexpr double kMax = std::numeric_limits<double>::max();

struct Case {
    const char* what;
    double c[5];  // highest power first
    int n;
    double x;
    bool sound;
};

// Both sides of the bound, roots far outside the unit circle (where the
// forward sums would overflow), zero roots, and what is never sound.
const Case kCases[] = {
    {"exact root", {1, -3, 2}, 2, 2.0, true},
    {"exact root zero", {1, -1, 0}, 2, 0.0, true},
    {"zero is no root of x^2 - 1", {1, 0, -1}, 2, 0.0, false},
    {"1 + 1e-11 for x - 1", {1, -1}, 1, 1.0 + 1e-11, true},
    {"1 + 1e-9 for x - 1", {1, -1}, 1, 1.0 + 1e-9, false},
    {"huge root of x - 1e300", {1, -1e300}, 1, 1e300, true},
    {"x^4 - 1e300 at its root", {1, 0, 0, 0, -1e300}, 4, 1e75, true},
    {"x^4 - 1e300 at 2e75", {1, 0, 0, 0, -1e300}, 4, 2e75, false},
    {"tiny root of x - 1e-300", {1, -1e-300}, 1, 1e-300, true},
    {"NaN x", {1, -1}, 1, std::numeric_limits<double>::quiet_NaN(), false},
    {"infinite x", {1, -1}, 1, std::numeric_limits<double>::infinity(), false},
    {"NaN coefficient", {1, std::numeric_limits<double>::quiet_NaN()}, 1, 1.0, false},
    {"infinite coefficient", {1, std::numeric_limits<double>::infinity()}, 1, 1.0, false},
    // Terms that underflow: a x^2 + b x with a = 2^-417, b = -2^-749 has the
    // root -b/a = 1.03e-100, where every term is below 2^-1074. Evaluated
    // plainly the sum is 0 and any point near it would pass; scaled by one
    // power of two it is evaluated in range: the root passes, half of it
    // (the formula's false double root) does not.
    {"root of underflowing terms", {0x1.7644d31b7c7aap-417, -0x1.509f7a7adc86ep-749, 0}, 2,
     0x1.cc801ad28740fp-333, true},
    {"half that root", {0x1.7644d31b7c7aap-417, -0x1.509f7a7adc86ep-749, 0}, 2,
     0x1.cc801ad28740fp-334, false},
    // Terms that overflow forward and reversed alike: all coefficients MAX.
    {"MAX (x - 1) at 1", {kMax, -kMax}, 1, 1.0, true},
    {"MAX (x - 1) at 1 + 1e-9", {kMax, -kMax}, 1, 1.0 + 1e-9, false},
};

TEST(BackwardError, SoundOnExactlyTheRightSideOfTheBound) {
    for (const Case& k : kCases) {
        EXPECT_EQ(isSoundRoot(k.c, k.n, k.x), k.sound) << k.what;
    }
}

TEST(BackwardError, ValueIsTheRelativeResidualPlusItsRoundingBound) {
    // x - 1 at 1 + 2^-40: |p| / (|x| + 1) exactly, plus a bound of a few u.
    const double c[] = {1.0, -1.0};
    const double x = 1.0 + std::ldexp(1.0, -40);
    const double exact = std::ldexp(1.0, -40) / (x + 1.0);
    EXPECT_NEAR(backwardError(c, 1, x), exact, 4 * DBL_EPSILON * exact + 4 * DBL_EPSILON);
    EXPECT_LT(backwardError(c, 1, 1.0), 4 * DBL_EPSILON);
    EXPECT_LT(kSoundBound, 1.01e-10);
    EXPECT_GT(kSoundBound, 0.99e-10);
}

// The quartic's test of two roots at once gives, for every pair, what its
// test of one root gives for each: points on both sides of the bound, a
// lane out of the range of the quick test (huge, tiny, NaN) beside one in
// it, in either lane.
TEST(BackwardError, QuarticPairTestAgreesWithTheSingleRootTest) {
    using zulmthv::roots::areSoundQuarticRoots;
    using zulmthv::roots::isSoundQuarticRoot;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // (x - 1)(x - 2)(x + 3)(x - 0.5); x^4 - 1e300 (roots 1e75); x^4 - 1e-300.
    const double ordinary[5] = {1.0, -0.5, -7.0, 9.5, -3.0};
    const double huge[5] = {1.0, 0.0, 0.0, 0.0, -1e300};
    const double tiny[5] = {1.0, 0.0, 0.0, 0.0, -1e-300};
    const double* polys[] = {ordinary, huge, tiny};
    const double points[] = {1.0,     1.0 + 1e-11, 1.0 + 1e-9, 2.0,   -3.0,      0.0,
                             0.5,     1e75,        2e75,       1e-75, 1e-300,    1e200,
                             -1e-200, nan,         HUGE_VAL,   -kMax, 0x1p-1074, 0.5 + 1e-16};
    int agreeingPasses = 0;
    for (const double* p : polys) {
        for (double x : points) {
            for (double y : points) {
                const bool expected = isSoundQuarticRoot(p, x) && isSoundQuarticRoot(p, y);
                EXPECT_EQ(areSoundQuarticRoots(p, x, y), expected) << x << ", " << y;
                agreeingPasses += expected ? 1 : 0;
            }
        }
    }
    EXPECT_GT(agreeingPasses, 20);  // the pass side is reached, not only the fail side

    // Four at once: the single tests' verdict wherever the lanes fall,
    // an unsound or out-of-range one in any of the four places.
    using zulmthv::roots::areFourSoundQuarticRoots;
    const double some[] = {1.0, 1.0 + 1e-9, 2.0, 1e75, 1e-300, nan, -3.0, 0.5};
    for (const double* p : polys) {
        for (double w : some) {
            for (double x : some) {
                for (double y : some) {
                    for (double z : some) {
                        const bool expected = isSoundQuarticRoot(p, w) && isSoundQuarticRoot(p, x) &&
                                              isSoundQuarticRoot(p, y) && isSoundQuarticRoot(p, z);
                        EXPECT_EQ(areFourSoundQuarticRoots(p[1], p[2], p[3], p[4], w, x, y, z),
                                  expected)
                            << w << ", " << x << ", " << y << ", " << z;
                    }
                }
            }
        }
    }
}

// The cubic's tests by value, of one root and of two at once, give what the
// general test gives the same monic cubic: on both sides of the bound, with
// sums out of the quick test's range (huge and tiny roots, NaN, infinity),
// in either lane.
TEST(BackwardError, CubicTestsByValueAgreeWithTheGeneralTest) {
    using zulmthv::roots::areSoundCubicRoots;
    using zulmthv::roots::isSoundCubicRoot;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // (x - 1)(x - 2)(x + 3); (x - 1)(x - 2)(x - 3); x^3 - 1e300 (root 1e100);
    // x^3 - 1e-300 (1e-100); x^3 + 3.42 x^2 + 1.74e-302 x, whose terms
    // underflow near its tiny roots.
    const double cubics[][4] = {{1.0, 0.0, -7.0, 6.0},   {1.0, -6.0, 11.0, -6.0},
                                {1.0, 0.0, 0.0, -1e300}, {1.0, 0.0, 0.0, -1e-300},
                                {1.0, 3.42, 1.74e-302, 0.0}};
    const double points[] = {1.0,   1.0 + 1e-11, 1.0 + 1e-9, 2.0,      -3.0,      0.0,
                             1e100, 1.0000001e100, 1e-100, 1e-300, -5.1e-303, 1e200,
                             nan,   HUGE_VAL,    -kMax,      0x1p-1074, -3.42};
    int passes = 0;
    for (const auto& p : cubics) {
        for (double x : points) {
            const bool one = isSoundRoot(p, 3, x);
            EXPECT_EQ(isSoundCubicRoot(p[1], p[2], p[3], x), one) << x;
            passes += one ? 1 : 0;
            for (double y : points) {
                EXPECT_EQ(areSoundCubicRoots(p[1], p[2], p[3], x, y), one && isSoundRoot(p, 3, y))
                    << x << ", " << y;
            }
        }
    }
    EXPECT_GT(passes, 4);  // the pass side is reached, not only the fail side
}

// The condition number that decides whether a missing root counts.
TEST(BackwardError, ConditionNumberOfSimpleMultipleAndZeroRoots) {
    using zulmthv::roots::conditionNumber;
    const double simple[] = {1, -3, 2};  // (x - 1)(x - 2): at 2, (4 + 6 + 2) / (2 * 1) = 6
    EXPECT_DOUBLE_EQ(conditionNumber(simple, 2, 2.0), 6.0);
    const double twice[] = {1, -2, 1};  // a double root: p' = 0
    EXPECT_TRUE(std::isinf(conditionNumber(twice, 2, 1.0)));
    const double zero[] = {1, -1, 0};  // a simple root at 0: the limit of the ratio, 1
    EXPECT_EQ(conditionNumber(zero, 2, 0.0), 1.0);
    const double far[] = {1, -1e300};  // a root far out: the ratio stays in range
    EXPECT_DOUBLE_EQ(conditionNumber(far, 1, 1e300), 2.0);
}

// p(x / 2^k), whose roots are 2^k times p's, has at 2^k x the same
// condition number bit for bit in the scaled evaluation (the same mantissas,
// the same top exponent). With k = +-200 the scaled point leaves the range
// where the plain terms are used, so each row compares the plain result with
// the scaled one; rows with a term or x outside that range at k = 0 compare
// two scaled ones, and the edges x = 2^+-64 and terms near 2^+-400 are on
// both sides.
struct ConditionCase {
    const char* what;
    double c[5];  // highest power first
    int n;
    double x;
};

const ConditionCase kConditionCases[] = {
    {"simple root of a quartic", {1, -2.5, -0.5, 4, -2}, 4, 2.0},
    {"near a root", {1, -2.5, -0.5, 4, -2}, 4, 1.0000001},
    {"near a double root", {1, -4, 6, -4, 1}, 4, 1.0000000149011612},
    {"a point between the roots", {1, 0, -5, 0, 4}, 4, -1.5},
    {"negative x, cancelling slope", {1, 3, -1, -3, 0.5}, 4, -0.75},
    {"cubic", {1, -6, 11, -6, 0}, 3, 3.0000000000000004},
    {"x at 2^64", {1, -3, 2, 0, 0}, 2, 0x1p64},
    {"x beyond 2^64", {1, -3, 2, 0, 0}, 2, 0x1.0000000000001p64},
    {"x at 2^-64", {1, 1, -1e-30, 0, 0}, 2, 0x1p-64},
    {"a term just below 2^400", {0x1.fffffffffffffp399, 1, -1, 0, 0}, 2, 1.0},
    {"a term beyond 2^400", {0x1p401, 1, -1, 0, 0}, 2, 1.0},
    {"a tiny nonzero term", {1, 1e-130, -1, 0, 0}, 2, 0.5},
    {"zero coefficients", {1, 0, 0, 0, -16}, 4, 2.0},
    {"a subnormal constant beside a large x", {1, 0, 0, -1, 0x1p-1060}, 4, 0x1p60},
};

std::uint64_t bitsOf(double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

TEST(BackwardError, ConditionNumberIsTheSameFromPlainAndScaledTerms) {
    using zulmthv::roots::conditionNumber;
    for (const ConditionCase& t : kConditionCases) {
        const double direct = conditionNumber(t.c, t.n, t.x);
        for (const int k : {200, -200}) {
            double scaled[5] = {};
            for (int i = 0; i <= t.n; ++i) {
                scaled[i] = std::ldexp(t.c[i], -k * (t.n - i));
            }
            const double far = conditionNumber(scaled, t.n, std::ldexp(t.x, k));
            EXPECT_EQ(bitsOf(direct), bitsOf(far)) << t.what << ", scaled by 2^" << k << ": "
                                                   << direct << " vs " << far;
        }
    }
}

}  // namespace
