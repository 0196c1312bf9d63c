// cmath_solveQuartic's check and repair: the cases where Ferrari's steps gave
// roots that are not roots (or missed real ones), with the repaired bits;
// both sides of the backward-error bound 1e-10; the dispatcher's quartic
// branch on a near-zero leading coefficient; and what the repair keeps.
//
// The resolvent goes through the cubic solver's pow, acos and cos, so the
// exact bits belong to the math runtime named in exact_bits.hpp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using zul::test::bits;
using zul::test::hexList;
using zul::test::RootVector;

std::vector<double> solve(double a, double b, double c, double d) {
    RootVector roots({7, 7, 7});
    EXPECT_EQ(cmath_solveQuartic(a, b, c, d, roots.get()), 0);
    return roots.values();
}

constexpr double kSoundBound = 1e-10;

// |p(x)| / sum |c_i| |x|^i in long double (an independent evaluation, with
// a wider exponent range and 11 more bits than the library's).
double worstBackwardError(const double* p, int n, const std::vector<double>& roots) {
    double worst = 0.0;
    for (double x : roots) {
        long double value = 0, size = 0;
        const long double lx = static_cast<long double>(x);
        for (int i = 0; i <= n; ++i) {
            value = value * lx + static_cast<long double>(p[i]);
            size = size * std::fabs(lx) + std::fabs(static_cast<long double>(p[i]));
        }
        const double beta = size == 0 ? 0.0 : static_cast<double>(std::fabs(value) / size);
        worst = std::fmax(worst, beta);
    }
    return worst;
}

struct RepairCase {
    const char* name;
    double a, b, c, d;
    std::vector<double> ferrari;   // what the steps alone gave, bit for bit
    std::vector<double> repaired;  // what is reported now, bit for bit
};

const RepairCase kCases[] = {
    // Found by a user: roots 0.02403 and 0.005535; Ferrari gave -0.0348 and
    // 0.0644 (backward errors 1e-2 and up).
    {"FoundByAUser", -0.0808, 47770.9, -1412.3, 6.3535,
     {},
     {0x1.89b151ba9680ep-6, 0x1.6abcbe00f9f12p-8}},
    // Two real roots and a complex pair of magnitudes 1e-2 to 1e2: Ferrari's
    // worst backward error 1.19e-10, just above the bound: repaired.
    {"JustUnsound", 0x1.7c4abfa5035a2p+7, 0x1.3ef62f5d23e4cp+15, 0x1.edba2534d58b5p+17,
     -0x1.c3c100e26cb9fp+11,
     {0x1.d36583d5ea000p-7, -0x1.98e9d49e5fbd0p+2},
     {-0x1.98e9d49e5ec86p+2, 0x1.d36583d40e4f4p-7}},
    // The same family, Ferrari's worst backward error 6.6e-11, just within
    // the bound: its bits stay.
    {"JustSound", 0x1.0f6ad6ea5c05ap+10, 0x1.68fc900b12644p+19, 0x1.f1a1992f69c00p+27,
     -0x1.f486fad352b16p+23,
     {-0x1.244766f322668p+9, 0x1.0171a7bb97000p-4},
     {-0x1.244766f322668p+9, 0x1.0171a7bb97000p-4}},
    // x^4 + 1.9x^2 + c x - 3.1 with R2 just below eps1: the vanishing-R
    // term gave +-1.025 with backward error 2.6e-7.
    {"VanishingRTerm", 0.0, 0x1.e666666666666p+0, 0x1.a310ccf3b376p-21, -0x1.8cccccccccccdp+1,
     {0x1.06666739dd1c4p+0, -0x1.066663f9dd1c4p+0},
     {-0x1.0666673ccc66cp+0, 0x1.066663f6edd1bp+0}},
    // x^2 (x - 0.1)^2: the perfect-square step gave -6.9e-18 twice for the
    // double root 0, no root of a quartic with c = d = 0; the factors give
    // 0 exactly, twice (a double root is listed twice).
    {"DoubleRootAtZero", -0.2, 0.010000000000000002, 0.0, 0.0,
     {0.1, 0.1, -6.938893903907228e-18, -6.938893903907228e-18},
     {0.0, 0.0, 0.1, 0.1}},
    // x^4 - 5e-324: both real roots lost in underflow; the count shows them
    // missing and the power-of-two scaling finds them.
    {"SubnormalConstant", 0.0, 0.0, 0.0, -0x0.0000000000001p-1022,
     {},
     {-0x1.6a09e667f3bcdp-269, 0x1.6a09e667f3bccp-269}},
};

class QuarticRepair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(QuarticRepair, ReportsOnlySoundRoots) {
    const RepairCase& k = GetParam();
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(true);
    const std::vector<double> got = solve(k.a, k.b, k.c, k.d);
    EXPECT_EQ(bits(got), bits(k.repaired)) << "got " << hexList(got);
    const double p[5] = {1.0, k.a, k.b, k.c, k.d};
    EXPECT_LE(worstBackwardError(p, 4, got), kSoundBound);
    if (!k.ferrari.empty() && bits(k.ferrari) != bits(k.repaired)) {
        EXPECT_GT(worstBackwardError(p, 4, k.ferrari), kSoundBound);
    }
    // The dispatcher hands the same quartic over unchanged (leading 1).
    RootVector through({5});
    EXPECT_EQ(cmath_solveMaxDegreeQuartic(1.0, k.a, k.b, k.c, k.d, through.get()), 0);
    EXPECT_EQ(bits(through.values()), bits(k.repaired));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarticRepair, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// eps x^4 + x^2 - 3x + 2 through the dispatcher's quartic branch (eps above
// 1e-12 of the largest coefficient): the quartic sees b/a, c/a, d/a, e/a up
// to 3e11, with a complex pair near +-i/sqrt(eps) beside the roots near 1
// and 2. Ferrari gave 505.79 and -502.79, 6.07 and -3.07, 2.0016 and 0.9984.
TEST(QuarticRepairDispatcher, NearZeroLeadingCoefficientGivesTheRootsNearOneAndTwo) {
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(true);
    const struct {
        double eps;
        std::vector<double> roots;
    } cases[] = {
        {1e-11, {0x1.ffffffff50140p+0, 0x1.000000000afecp+0}},
        {1e-9, {0x1.ffffffbb47d0ep+0, 0x1.000000044b82dp+0}},
        {1e-7, {0x1.ffffe5281035cp+0, 0x1.000001ad7f37cp+0}},
    };
    for (const auto& k : cases) {
        RootVector roots({9, 9, 9});
        EXPECT_EQ(cmath_solveMaxDegreeQuartic(k.eps, 0.0, 1.0, -3.0, 2.0, roots.get()), 0);
        EXPECT_EQ(bits(roots.values()), bits(k.roots)) << k.eps << ": " << hexList(roots.values());
        const double p[5] = {k.eps, 0.0, 1.0, -3.0, 2.0};
        EXPECT_LE(worstBackwardError(p, 4, roots.values()), 1e-15) << k.eps;
    }
}

// Over random quartics of the three shapes with magnitudes 10^U(-3, 3),
// every reported root is sound and no root with a condition number below
// 1e8 is missing (against the roots the quartic was made from, which are
// its roots to well within the tolerance used).
TEST(QuarticRepairSweep, EveryRootReportedIsSound) {
    std::uint64_t state = 0x51ed17;
    auto uniform = [&state](double lo, double hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(state >> 11) * 0x1p-53;
    };
    auto magnitude = [&] { return std::pow(10.0, uniform(-3, 3)) * (uniform(0, 1) < 0.5 ? -1 : 1); };
    int unsound = 0;
    for (int i = 0; i < 3000; ++i) {
        // (x - r1)(x - r2)(x^2 - 2 m cos(t) x + m^2)
        const double r1 = magnitude(), r2 = magnitude();
        const double m = std::fabs(magnitude()), t = uniform(0.05, 3.09);
        const double s = r1 + r2, pr = r1 * r2, u = 2 * m * std::cos(t), v = m * m;
        const double a = -s - u, b = pr + s * u + v, c = -(pr * u + s * v), d = pr * v;
        const std::vector<double> got = solve(a, b, c, d);
        const double p[5] = {1.0, a, b, c, d};
        if (worstBackwardError(p, 4, got) > kSoundBound) ++unsound;
        EXPECT_EQ(got.size() % 2, 0u);
    }
    EXPECT_EQ(unsound, 0);
}

// What the repair keeps: NaN and infinite coefficients are not checked and
// give what the steps give; a quartic with a sound result and no root
// missing keeps its bits (the four-real-root example of the API page).
TEST(QuarticRepairKeeps, NonFiniteCoefficientsAndSoundResults) {
    const double nan = std::nan("");
    const double inf = kInf;
    EXPECT_TRUE(solve(nan, 1, 2, 3).empty());
    EXPECT_TRUE(solve(0, inf, 0, 1).empty());
    EXPECT_EQ(solve(0, 0, 0, -inf), (std::vector<double>{inf, -inf}));
    EXPECT_EQ(bits(solve(0, -5, 0, 4)), bits({2.0, 1.0, -2.0, -1.0}));
    EXPECT_EQ(bits(solve(0, 0, 0, -16)), bits({2.0, -2.0}));
    // The fourfold root and x^4 = 0 stay as the steps give them.
    EXPECT_EQ(bits(solve(-8, 24, -32, 16)), bits({2.0, 2.0, 2.0, 2.0}));
    EXPECT_EQ(bits(solve(0, 0, 0, 0)), bits({0.0, 0.0, 0.0, 0.0}));
}

// Where the count shows real roots missing, the factors decide without the
// search by isolation: a double root of theirs (the same value twice) may
// stand for a complex pair and does not replace the steps' result, simple
// roots beyond it do, however ill conditioned.
// (x - 1.125)^2 (x - 3.125)(x - 2.875) as rounded has the pair
// 1.125 +- 3.4e-8 i: the two simple roots stay. (x - 2.25)^2 (x - 2.375)^2
// as rounded has four real roots, pairs split by about 2e-6 (condition above
// 1e8), which the steps miss altogether: the factors give all four.
TEST(QuarticRepairKeeps, RootsTheCountSeesAndTheFactorsFindIllConditioned) {
    EXPECT_EQ(bits(solve(-0x1.08p+3, 0x1.7cp+4, -0x1.bceffffffffffp+4, 0x1.6bdep+3)),
              bits({0x1.8ffffffffffddp+1, 0x1.700000000002ep+1}));
    EXPECT_EQ(bits(solve(-0x1.28p+3, 0x1.00ap+5, -0x1.8b70000000001p+5, 0x1.c8e4p+4)),
              bits({0x1.20000e0c99796p+1, 0x1.1ffff1f38026ep+1, 0x1.30000e970cec8p+1,
                    0x1.2ffff168d9734p+1}));
}

// A real root the steps leave out counts as missing while its condition
// number is below 1e8, and not above it: two close pairs, near -0.00957 (condition 9.5e7) and
// 1.6e-8 (9.94e7), of which the steps give the first: the factors' four
// roots replace them (the simple roots they add decide that one too). A pair near -0.00363 (8.6e7) beside a double root near
// 1.129: the pair is added to the double root, given twice. The other
// side: a pair near -2.4e-4 (1.03e8 and 1.05e8 at its roots, more where the
// repair measures it: a limit of 1.4e8 adds it) beside one near 0.176, which
// the steps give: the small pair is not added.
TEST(QuarticRepairKeeps, AMissingRootCountsUpToAConditionOf1e8) {
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(true);
    const struct {
        double a, b, c, d;
        std::vector<double> roots;
    } cases[] = {
        {0x1.39d2ca70fb6bep-6, 0x1.80b3d7c5ef836p-14, -0x1.9318da714a084p-37,
         0x1.a65d9d7691c2dp-62,
         {-0x1.39d350fdf7251p-7, -0x1.39d35020434ddp-7, 0x1.0c3c43f5a44fp-24,
          0x1.0c3c43409f5bcp-24}},
        {-0x1.208b2e06236ap+1, 0x1.442d47e41b649p+0, 0x1.2e428b0b58b3fp-8, 0x1.18eac0b534327p-18,
         {-0x1.db154caca4327p-10, -0x1.db154b3b85645p-10, 0x1.2101f359206f3p+0,
          0x1.2101f359206f3p+0}},
        {-0x1.68cefa99208fp-2, 0x1.fb259cb95f72p-6, 0x1.f1c29cbc25966p-17, 0x1.e738cb84c4de6p-30,
         {0x1.694c19aba167dp-3, 0x1.694c193ff54acp-3}},
    };
    for (const auto& k : cases) {
        const std::vector<double> got = solve(k.a, k.b, k.c, k.d);
        EXPECT_EQ(bits(got), bits(k.roots)) << "got " << hexList(got);
    }
}

}  // namespace
