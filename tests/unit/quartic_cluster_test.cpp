// cmath_solveQuartic on real roots close together: clusters whose count of
// real roots the resolvent's signs cannot tell, where the check now looks
// again and the repair finds the roots (by the factors, by isolation, or by
// isolation seen from a double root after a Taylor shift), and their
// neighbours whose results stay as the steps give them. Then the decisions
// that send a result to the repair, on both sides of their bounds.
//
// Each polynomial is monic with coefficients rounded once from the exact
// expansion of the decimal roots named; "true roots" are those of the
// polynomial as rounded (40 digits). The resolvent goes through the cubic
// solver's pow, acos and cos, so the exact bits belong to the math runtime
// named in exact_bits.hpp; the accuracy checks hold on any runtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "roots/quartic/root_count.hpp"
#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::RootVector;

std::vector<double> solve(double a, double b, double c, double d) {
    RootVector roots({7, 7, 7});
    EXPECT_EQ(cmath_solveQuartic(a, b, c, d, roots.get()), 0);
    return roots.values();
}

// |p(x)| / sum |c_i| |x|^i in long double.
long double backwardError(const double* p, double x) {
    const long double lx = static_cast<long double>(x);
    long double value = 0, size = 0;
    for (int i = 0; i <= 4; ++i) {
        const long double c = static_cast<long double>(p[i]);
        value = value * lx + c;
        size = size * std::fabs(lx) + std::fabs(c);
    }
    return std::fabs(value) / size;
}

struct Cluster {
    const char* name;
    double a, b, c, d;
    std::vector<double> truth;     // the true real roots, ascending
    double reach;                  // relative distance allowed from each
    long double bound;             // on each root's backward error
    std::vector<double> expected;  // bit for bit
};

class QuarticCluster : public ::testing::TestWithParam<Cluster> {};

// One reported value per true real root, within reach of it (a few units of
// rounding times its condition), each with a backward error within the bound
// (1e-15 for the repaired clusters, the closed form's 1e-10 for the steps'
// results that stay); and the exact bits.
TEST_P(QuarticCluster, GivesEveryRealRoot) {
    const Cluster& k = GetParam();
    const std::vector<double> got = solve(k.a, k.b, k.c, k.d);
    const double p[5] = {1.0, k.a, k.b, k.c, k.d};
    std::vector<double> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted.size(), k.truth.size()) << zul::test::hexList(got);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_LE(std::fabs(sorted[i] - k.truth[i]), k.reach * std::fabs(k.truth[i]))
            << i << ": " << sorted[i];
        EXPECT_LE(backwardError(p, sorted[i]), k.bound) << sorted[i];
    }
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(true);
    EXPECT_EQ(bits(got), bits(k.expected)) << zul::test::hexList(got);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarticCluster,
    ::testing::Values(
        // 10000, 10001, 10010, 10100: the resolvent has one real root, and
        // the steps gave 10100.318 and 9989.308, a blend of the other three.
        // The factor the two leave is within 1e-6 of a double root.
        Cluster{"FourWithinOnePercentNear10000", -0x1.395e000000000p+15, 0x1.1fb0d13000000p+29,
                -0x1.d58a5e57d4000p+41, 0x1.1f6003e048e40p+53,
                {10000.0, 10001.0, 10010.0, 10100.0}, 1e-6, 1e-15L,
                {0x1.3880049edff8cp+13, 0x1.3888064228c84p+13, 0x1.38cfff79a607fp+13,
                 0x1.3ba0000175c0ep+13}},
        // 2, 2.001, 2.002, 2.003: the steps and the factors gave no root.
        Cluster{"FourWithinOnePerMilleAt2", -0x1.003126e978d50p+3, 0x1.8093804534bd7p+4,
                -0x1.00938bcecd248p+5, 0x1.00c4c9cc44f02p+4,
                {1.9999988183252393, 2.0010035629219733, 2.0019964332862052,
                 2.003001185466583},
                5e-6, 1e-15L,
                {0x1.fffffc5c5aef3p+0, 0x1.0020df99f9772p+1, 0x1.0041808c8ef77p+1,
                 0x1.00625cd44d2cdp+1}},
        // 2, 2.0001, 2.0002, 2.0003 as rounded has two real roots (and a
        // pair): found from the isolation's double root, seen closer.
        Cluster{"TwoOfFourWithinOneInTenThousandAt2", -0x1.0004ea4a8c155p+3,
                0x1.800ebefd2b646p+4, -0x1.000ebf1ab2bdap+5, 0x1.0013a9a04dba3p+4,
                {1.9998799377374021, 2.000420096068008}, 1e-12, 1e-15L,
                {0x1.fff821b082377p+0, 0x1.000dc4056fc76p+1}},
        // 0.1475, 0.1476 beside the pair 0.14748 +- 1.36e-4 i: the four
        // within 0.1 % of each other, where the resolvent had three real
        // roots and the count said none.
        Cluster{"TwoBesideAClosePair", -0x1.2e1c58255b036p-1, 0x1.0b652c2616d17p-3,
                -0x1.a4bea2039c23cp-7, 0x1.f08782fc96e1ap-12,
                {0.1475000335863632, 0.14759998071155084}, 1e-6, 1e-15L,
                {0x1.2e1483761a935p-3, 0x1.2e48e7e32e826p-3}},
        // Neighbours whose results stay as the steps give them: four roots
        // 10 % apart near 1000; three within 3e-5 beside 8.5; 3 and 4 beside
        // the pair 2 +- 1e-5 i, whose factor is within 1e-4 of a double
        // root, so the repair looks and finds no more.
        Cluster{"FourWithinTenPercentNear1000", -0x1.00f0000000000p+12, 0x1.829a780000000p+22,
                -0x1.0266390800000p+32, 0x1.02eefb29c0000p+40,
                {1000.0, 1001.0, 1010.0, 1100.0}, 1e-6, 1e-10L,
                {0x1.130000006feb6p+10, 0x1.f8ffff9fd1ae8p+9, 0x1.f3fffcf5043c1p+9,
                 0x1.f480036a4a3ebp+9}},
        Cluster{"ThreeCloseBesideAFarOne", -0x1.70c764adff823p+3, 0x1.cc179fa3aadccp+4,
                -0x1.af0a39da0824ep+4, 0x1.16aca1812affdp+3,
                {1.0080998663625425, 1.008110202047413, 1.0081299315900443, 8.5}, 5e-6, 1e-10L,
                {0x1.1p+3, 0x1.0214d4c0c8b0bp+0, 0x1.0212e54575ef9p+0, 0x1.02136b69bd715p+0}},
        Cluster{"TwoBesideANearlyRealPair", -0x1.6000000000000p+3, 0x1.60000000036fap+5,
                -0x1.300000000c06ap+6, 0x1.80000000293b5p+5,
                {3.0000000000000213, 3.999999999999991}, 1e-13, 1e-10L,
                {0x1.ffffffffffffap+1, 0x1.7ffffffffffe9p+1}}),
    [](const ::testing::TestParamInfo<Cluster>& p) { return std::string(p.param.name); });

// The factor left by two roots found: near a double root (its discriminant
// above -1e-4 of alpha^2 + 4 |beta|) but not one to rounding (beyond 1e-12
// of it either way), or not. With x = 1, y = 2 and a = -5, alpha = -2 and
// beta = d / 2; beta = 1 + e gives the share -e / 2 (to first order).
TEST(QuarticCountDoubt, FactorLeftByTwoRoots) {
    using zulmthv::quartic::leavesANearlyRealPair;
    EXPECT_TRUE(leavesANearlyRealPair(-5.0, 2.0 * (1.0 + 1.9e-4), 1.0, 2.0));
    EXPECT_FALSE(leavesANearlyRealPair(-5.0, 2.0 * (1.0 + 2.1e-4), 1.0, 2.0));
    EXPECT_TRUE(leavesANearlyRealPair(-5.0, 2.0 * (1.0 + 2.1e-12), 1.0, 2.0));
    EXPECT_FALSE(leavesANearlyRealPair(-5.0, 2.0 * (1.0 + 1.9e-12), 1.0, 2.0));
    EXPECT_FALSE(leavesANearlyRealPair(-5.0, 2.0 * (1.0 - 1.9e-12), 1.0, 2.0));
    EXPECT_TRUE(leavesANearlyRealPair(-5.0, 2.0 * (1.0 - 2.1e-12), 1.0, 2.0));
    // A real pair left (discriminant above 0) is in doubt too; a zero root
    // and NaN leave none.
    EXPECT_TRUE(leavesANearlyRealPair(-5.0, 1.0, 1.0, 2.0));
    EXPECT_FALSE(leavesANearlyRealPair(-5.0, 2.0, 0.0, 2.0));
    EXPECT_FALSE(leavesANearlyRealPair(std::nan(""), 2.0, 1.0, 2.0));
}

// The count from three resolvent roots is unknown where the roots cluster
// (P within 1e-4 of 8 |b| + 3 a^2: a = -4, b = 6 (1 + e) gives P / size
// about e / 2) or where P < 0 and D is within 1e-8 of its terms (a = 0,
// b = -1: D = 64 d - 16 against 64 |d| + 16, so 0.25 + 4e-9 is inside and
// 0.25 +- 6e-9 outside, on either side of 0).
TEST(QuarticCountDoubt, SignsOfPAndD) {
    using zulmthv::quartic::kUnknown;
    using zulmthv::quartic::realRootCount;
    EXPECT_EQ(realRootCount(-4.0, 6.0 * (1.0 + 1.9e-4), 0.0, 0.0, 3), kUnknown);
    EXPECT_EQ(realRootCount(-4.0, 6.0 * (1.0 + 2.1e-4), 0.0, 0.0, 3), 0);
    EXPECT_EQ(realRootCount(0.0, -1.0, 0.0, 0.25 + 4e-9, 3), kUnknown);
    EXPECT_EQ(realRootCount(0.0, -1.0, 0.0, 0.25 + 6e-9, 3), 0);
    EXPECT_EQ(realRootCount(0.0, -1.0, 0.0, 0.25 - 6e-9, 3), 4);
    // One resolvent root: two real roots, whatever P and D.
    EXPECT_EQ(realRootCount(0.0, -1.0, 0.0, 0.25, 1), 2);
}

// The count's range: each coefficient just inside its bound (|a| < 1e19,
// |b| < 1e38, |c| < 1e57, |d| < 1e76) and at it, either sign, NaN, and the
// terms of x-degree four at 1e-76; with one resolvent root, so that the range
// alone decides between 2 and unknown.
TEST(QuarticCountDoubt, RangeOfEachCoefficient) {
    using zulmthv::quartic::kUnknown;
    using zulmthv::quartic::realRootCount;
    const double nan = std::nan("");
    struct Row {
        double a, b, c, d;
        std::int32_t count;
    };
    const Row rows[] = {
        {9.9e18, 1.0, 1.0, 1.0, 2},   {1e19, 1.0, 1.0, 1.0, kUnknown},
        {-1e19, 1.0, 1.0, 1.0, kUnknown}, {1.0, 9.9e37, 1.0, 1.0, 2},
        {1.0, 1e38, 1.0, 1.0, kUnknown},  {1.0, -1e38, 1.0, 1.0, kUnknown},
        {1.0, 1.0, 9.9e56, 1.0, 2},   {1.0, 1.0, 1e57, 1.0, kUnknown},
        {1.0, 1.0, -1e57, 1.0, kUnknown}, {1.0, 1.0, 1.0, 9.9e75, 2},
        {1.0, 1.0, 1.0, 1e76, kUnknown},  {1.0, 1.0, 1.0, -1e76, kUnknown},
        {nan, 1.0, 1.0, 1.0, kUnknown},   {1.0, nan, 1.0, 1.0, kUnknown},
        {1.0, 1.0, nan, 1.0, kUnknown},   {1.0, 1.0, 1.0, nan, kUnknown},
        {0.0, 0.0, 0.0, 2.5e-77, kUnknown}, {0.0, 0.0, 0.0, 2.6e-77, 2},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(realRootCount(r.a, r.b, r.c, r.d, 1), r.count)
            << r.a << " " << r.b << " " << r.c << " " << r.d;
    }
}

}  // namespace
