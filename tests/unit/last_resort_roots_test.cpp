// The repairs' last resort, the real roots by isolation: the corpus calls
// whose roots spread over more decades than one scaling holds, through the
// cubic, the quartic and the dispatcher, with the bits they give now; and
// the isolation's own edge cases, called directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "roots/shared/real_roots_by_isolation.hpp"
#include "roots/shared/shifted_isolation.hpp"
#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::hexList;
using zul::test::RootVector;

// |p(x)| / sum |c_i| |x|^i in long double, an independent evaluation;
// beyond the unit circle through the reversed polynomial at 1/x (the same
// ratio), so that it stays in range where long double has only the range
// of double (under valgrind).
double backwardErrorOf(const std::vector<double>& p, double x) {
    long double value = 0, size = 0;
    const bool reversed = std::fabs(x) > 1.0;
    const long double lx = reversed ? 1.0L / static_cast<long double>(x) : static_cast<long double>(x);
    const auto term = [&](double c) {
        value = value * lx + static_cast<long double>(c);
        size = size * std::fabs(lx) + std::fabs(static_cast<long double>(c));
    };
    if (reversed) {
        for (auto c = p.rbegin(); c != p.rend(); ++c) term(*c);
    } else {
        for (double c : p) term(c);
    }
    return size == 0 ? 0.0 : static_cast<double>(std::fabs(value) / size);
}

struct Case {
    const char* name;
    std::vector<double> p;       // highest power first; monic but the dispatcher's
    std::vector<double> before;  // what the repair gave without the last resort
    std::vector<double> now;     // bit for bit
};

std::vector<double> solve(const std::vector<double>& p) {
    RootVector roots({7, 7, 7});
    if (p.size() == 4) {
        EXPECT_EQ(cmath_solveCubic(p[1], p[2], p[3], roots.get()), 0);
    } else if (p[0] == 1.0) {
        EXPECT_EQ(cmath_solveQuartic(p[1], p[2], p[3], p[4], roots.get()), 0);
    } else {
        EXPECT_EQ(cmath_solveMaxDegreeQuartic(p[0], p[1], p[2], p[3], p[4], roots.get()), 0);
    }
    return roots.values();
}

const Case kCases[] = {
    // One real root, tiny beside b: garbage before.
    {"CubicTinyRootBesideHugeB", {1, 0x1.a83816cc9e753p-1016, 0x1.c775f168ca5dap+1001, 0x1.78f332dca74d2p+1},
     {-2.275, 1.138, 1.138}, 
     {-0x1.a7be44bd3978ep-1001}},
    {"CubicTinyPositiveRoot", {1, -0x1.3d68763a30654p-1019, 0x1.42408c9671d22p+1006, -0x1.ba9b458fe4fd2p+3},
     {3.81, -1.905, -1.905}, 
     {0x1.5f9c509b873ccp-1003}},
    // A subnormal root: given as itself, not as a duplicate of another.
    {"CubicSubnormalRoot", {1, 0x0.0p+0, -0x1.ce027ffb9d1c0p+30, 0x0.977ba64470495p-1022},
     {-44020.5566, 44020.5566, 44020.5566}, 
     {-0x1.57e91cffee11dp+15, 0x1.57e91cffee11dp+15, 0x0.000000014fbf6p-1022}},
    {"CubicSubnormalRootShifted", {1, -0x1.4p+2, -0x1.5157b25311038p+24, 0x0.2d6b74a773508p-1022},
     {4704.42, -4699.42, -4699.42}, 
     {-0x1.25b6c863206e3p+12, 0x1.2606c863206e3p+12, 0x0.0000002277c1bp-1022}},
    {"CubicSubnormalRootBesideSmall", {1, -0x1.a5f958175b741p+17, -0x1p+1, -0x0.7d35177e24e8fp-1022},
     {216050.688, -9.257e-06, -9.257e-06}, 
     {-0x1.369dc56a7009ep-17, 0x1.a5f95817a91b8p+17, -0x0.3e9a8bbf12748p-1022}},
    // Roots 0, -3.42 and -5.1e-303: the normal tiny root was missing, 0 twice.
    {"CubicTinyRootBesideZero", {1, 0x1.b569f56b1b38fp+1, 0x1.7e6c096c22007p-1003, -0x0.0p+0},
     {-3.417, 0, 0}, 
     {-0x1.b569f56b1b38ep+1, 0x0p+0, -0x1.bfa190f566383p-1005}},
    {"CubicSubnormalOnlyRoot", {1, -0x1.d9c4b1132dc1ep-1, 0x1.695fddc850bd4p+42, 0x0.ebb27ad64433ep-1022},
     {4.574e-11}, 
     {-0x0.000000000029cp-1022}},
    // Roots 0, 3.1e11, +-1.7e-5: 0 three times before.
    {"QuarticSmallPairBesideHuge", {1, -0x1.2070a837aa9e0p+38, -0x1p+0, 0x1.683f2bf0f4774p+6, 0x0.0p+0},
     {3.097e11, 0, 0, 0}, 
     {-0x1.1e18a7cc51215p-16, 0x0p+0, 0x1.1e18a43f7bcp-16, 0x1.2070a837aa9ep+38}},
    // Four real roots +-36485 and +-2e-4: none before.
    {"QuarticFourGradedRoots", {1, -0x1p+0, -0x1.3d609c351800dp+30, -0x1p+0, 0x1.b6aac6949ca7ap+5},
     {}, 
     {-0x1.1d099a655a3f1p+15, -0x1.a9a20d4277628p-13, 0x1.a9a1a60371f6ap-13, 0x1.1d0b9a655a459p+15}},
    // -9.2e101 missing; the other root, 5.8e-615, underflows to 0.
    {"QuarticHugeRootUnderflowingPartner", {1, 0x1.227fb6516f203p+1, 0x1p+2, 0x1.1828d3d62f7fcp+1016, -0x0.3340edc8305ccp-1022},
     {}, 
     {-0x1.a2c6a5ba81f32p+338, 0x0p+0}},
    {"QuarticSmallPairBesideHugeNegative", {1, 0x1.19c4edc35e517p+42, -0x1.2a2a1b787cd60p+4, -0x1.859609d533974p+8, -0x0.0p+0},
     {0, 0, -4.841e12, 0}, 
     {-0x1.19c4edc35e517p+42, -0x1.2d050549f593dp-17, -0x0p+0, 0x1.2d050dc1202d3p-17}},
    // A double root at 0 and -4.4e-19 beside 92.9.
    {"QuarticTinyRootBesideDoubleZero", {1, -0x1.73c4c182e5ce2p+6, -0x1.78b7ac414acafp-55, 0x0.0p+0, 0x0.0p+0},
     {92.94, 0, 0, 0}, 
     {-0x1.0368664993fc8p-61, 0x0p+0, 0x0p+0, 0x1.73c4c182e5ce2p+6}},
    {"QuarticHugeNegativeRoot", {1, -0x1.9686325bfe661p+4, -0x1.2fa3a457872f9p-47, 0x1.d714eefabdf1ap+1007, 0x0.4c801bf91f6fdp-1022},
     {}, 
     {-0x1.f1faee47610e5p+335, -0x0p+0}},
    // Through the dispatcher's cubic branch: -1.3e-302 missing.
    {"DispatcherTinyRoot", {-0x0.00000015a90eap-1022, 0x1.3653e9d2c3a4ap-17, -0x1.837b27e5f54d5p+3, -0x1.58ac44d21f65ep-4, -0x1.8a0000ea0e124p-1007},
     {1.309e6, -0.006949, -0.006949}, 
     {-0x1.c76f6bbfd716p-8, 0x1.3fa579bef1183p+20, -0x1.24a309743e61ep-1003}},
    {"DispatcherSubnormalRoot", {0x0.000000000024cp-1022, -0x1.de7a5bd31b419p-15, 0x1.69887778b17a9p+6, 0x1.c85195fba7c07p+2, 0x1.4e776aaee09eep-1022},
     {1.585e6, -0.07889, -0.07889}, 
     {-0x1.431e057f28be6p-4, 0x1.82dcac1de5bb1p+20, -0x0.2ee8edbf54d72p-1022}},
};

class LastResort : public ::testing::TestWithParam<Case> {};

TEST_P(LastResort, GivesTheRootsOneScalingLoses) {
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(true);
    const Case& k = GetParam();
    const std::vector<double> got = solve(k.p);
    EXPECT_EQ(hexList(got), hexList(k.now));
    // The polynomial the dispatcher solves: its negligible leading
    // coefficient dropped.
    std::vector<double> p = k.p;
    if (p.size() == 5 && p[0] != 1.0) {
        p.erase(p.begin());
    }
    for (double x : got) {
        if (std::fabs(x) >= 0x1p-1022) {
            EXPECT_LE(backwardErrorOf(p, x), 1e-10) << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, LastResort, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

std::vector<double> isolated(const std::vector<double>& p) {
    double roots[4] = {7, 7, 7, 7};
    const std::int32_t n = zulmthv::roots::realRootsByIsolation(
        p.data(), static_cast<std::int32_t>(p.size()) - 1, roots);
    return std::vector<double>(roots, roots + n);
}

TEST(Isolation, DoubleRootsListedTwice) {
    EXPECT_EQ(hexList(isolated({1, 0, -2, 0, 1})), hexList({-1, -1, 1, 1}));
    EXPECT_EQ(hexList(isolated({1, 0, 1, 0, 0})), hexList({-0.0, -0.0}));
    // x^2 (x - 1)(x - 2).
    EXPECT_EQ(hexList(isolated({1, -3, 2, 0, 0})), hexList({-0.0, -0.0, 0x1.0000000000001p+0, 2}));
}

// Two real roots 1e-8 apart, relative: (x - 1)(x - 1.00000001)(x - 3)(x + 2),
// coefficients rounded once, has them at 0.99999999184592 and 1.00000001815408.
// Seen from x, p's values between them are below its rounding, and the
// isolation gives a double root 1.000000005; seen from that point after the
// shift, the two are far apart relative to their distance from it. A centre
// of 0 has no scaling: nothing is written.
TEST(ShiftedIsolation, TellsCloseRootsApartFromADoubleRoot) {
    const std::vector<double> p = {1.0, -0x1.80000015798eep+1, -0x1.7fffffd50ce24p+1,
                                   0x1.6000001ad7f2ap+3, -0x1.800000406cacap+2};
    const std::vector<double> plain = isolated(p);
    ASSERT_EQ(plain.size(), 4u);
    ASSERT_EQ(plain[1], plain[2]);
    double roots[4] = {7, 7, 7, 7};
    std::int32_t count = -1;
    ASSERT_TRUE(zulmthv::roots::realRootsByIsolationFrom(p.data(), 4, plain[1], roots, &count));
    ASSERT_EQ(count, 4);
    EXPECT_NEAR(roots[0], -2.0, 1e-15);
    EXPECT_NEAR(roots[1], 0.9999999918459233, 1e-15);
    EXPECT_NEAR(roots[2], 1.000000018154077, 1e-15);
    EXPECT_NEAR(roots[3], 3.0, 1e-15);
    count = -1;
    EXPECT_FALSE(zulmthv::roots::realRootsByIsolationFrom(p.data(), 4, 0.0, roots, &count));
    EXPECT_EQ(count, -1);
}

TEST(Isolation, NoRealRoot) {
    EXPECT_TRUE(isolated({1, 0, 0, 0, 1}).empty());
    EXPECT_TRUE(isolated({1, 0, 1}).empty());
    EXPECT_TRUE(isolated({1, 1e-300, 1e-300, 1e-300, 1e-300}).empty());
}

TEST(Isolation, AllRootsTiny) {
    // Roots 1e-100, 2e-100, -3e-100.
    const std::vector<double> r = isolated({1, 0, -7e-200, 6e-300});
    ASSERT_EQ(r.size(), 3U);
    EXPECT_NEAR(r[0] / -3e-100, 1.0, 1e-14);
    EXPECT_NEAR(r[1] / 1e-100, 1.0, 1e-14);
    EXPECT_NEAR(r[2] / 2e-100, 1.0, 1e-14);
}

TEST(Isolation, RootsNearTheEndsOfTheRange) {
    // (x + 1e300)(x^2 - 1).
    EXPECT_EQ(hexList(isolated({1, 1e300, -1, -1e300})), hexList({-1e300, -1, 1}));
    // The largest double and -1 (x^4 + M (x + 1)(x^2 + 1)).
    const double m = 0x1.fffffffffffffp+1023;
    EXPECT_EQ(hexList(isolated({1, m, m, m, m})), hexList({-m, -1}));
    // x^2 (x - 1e-310): a subnormal root as itself.
    EXPECT_EQ(hexList(isolated({1, -1e-310, 0, 0})), hexList({-0.0, -0.0, 1e-310}));
    // x^2 - 1e-300 x - 1e300: roots +-1e150, no overflow in the bound.
    const std::vector<double> r = isolated({1, -1e-300, -1e300});
    ASSERT_EQ(r.size(), 2U);
    EXPECT_EQ(r[0], -1e150);
    EXPECT_EQ(r[1], 1e150);
}

// A sound result the repair path looks at again (a double root) keeps its
// bits: the last resort adds nothing where nothing is missing.
TEST(LastResortSound, DoubleRootsKeepTheirBits) {
    RootVector cubic;
    ASSERT_EQ(cmath_solveCubic(0, -3, 2, cubic.get()), 0);
    EXPECT_EQ(hexList(cubic.values()), hexList({-2, 1, 1}));
    RootVector quartic;
    ASSERT_EQ(cmath_solveQuartic(0, -2, 0, 1, quartic.get()), 0);
    EXPECT_EQ(hexList(quartic.values()), hexList({1, -1, -1, 1}));
}

// A root given by both lists, or twice in the full list, is judged once; the
// verdicts are those of the root's reach.
TEST(BackwardError, MissingWellConditionedRoots) {
    using zulmthv::roots::missesWellConditionedRoot;
    const double p[] = {1, -2.5, -0.5, 4, -2};  // (x - 2)(x - 0.5)(x^2 - 2): all simple
    const double all[] = {-1.4142135623730951, 0.5, 1.4142135623730951, 2.0};
    struct Row {
        const char* what;
        std::vector<double> values;
        std::vector<double> all;
        bool misses;
    };
    const Row rows[] = {
        {"every root given", {all[0], all[1], all[2], all[3]}, {all[0], all[1], all[2], all[3]},
         false},
        {"a root left out", {all[0], all[1], all[2]}, {all[0], all[1], all[2], all[3]}, true},
        {"a root given twice in the full list, left out", {all[0]}, {all[1], all[1]}, true},
        {"a root given twice in the full list, given", {all[1]}, {all[1], all[1]}, false},
        {"given within its reach", {2.0000000000001}, {2.0}, false},
        {"given outside its reach", {2.00001}, {2.0}, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(missesWellConditionedRoot(p, 4, r.values.data(),
                                            static_cast<std::int32_t>(r.values.size()),
                                            r.all.data(), static_cast<std::int32_t>(r.all.size())),
                  r.misses)
            << r.what;
    }
    const double twice[] = {1, -2, 1};  // a double root, never well conditioned
    const double one = 1.0;
    EXPECT_FALSE(missesWellConditionedRoot(twice, 2, &one, 0, &one, 1));
}

}  // namespace
