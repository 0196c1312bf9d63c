// cmath_solveForYEqualsXPlusXXXKMinusC's check and repair: both sides of
// the backward-error bound 1e-10 on each sign of k, a sweep over wide
// magnitudes (every root sound, and for k < 0 with three real roots the
// middle one), and what the check leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstdint>
#include <string>

#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using zul::test::bits;

double solve(double c, double k) {
    double x = 0;
    EXPECT_EQ(cmath_solveForYEqualsXPlusXXXKMinusC(c, k, &x), 0);
    return x;
}

// |k x^3 + x - c| / (|k| |x|^3 + |x| + |c|) in long double.
double backwardError(double c, double k, double x) {
    const long double lx = static_cast<long double>(x);
    const long double value = ((static_cast<long double>(k) * lx) * lx) * lx + lx - static_cast<long double>(c);
    const long double size = std::fabs(static_cast<long double>(k) * lx * lx * lx) +
                             std::fabs(lx) + std::fabs(static_cast<long double>(c));
    return size == 0 ? 0.0 : static_cast<double>(std::fabs(value) / size);
}

struct SideCase {
    const char* name;
    double c, k;
    double closedForm;  // what the closed form gives, bit for bit
    double reported;    // what is reported, bit for bit
};

// Found over k in +-10^U(-6, 6), c in +-10^U(-9, 9): a closed-form root of
// backward error just within 1e-10 keeps its bits; one just beyond is
// replaced by the bracketed Newton root.
const SideCase kSides[] = {
    {"CardanoJustSound", -0x1.2d1e72144afeap+10, 0x1.9dc2323a9b4f2p-3, -0x1.20aa79397361cp+4,
     -0x1.20aa79397361cp+4},  // 8.0e-11
    {"CardanoJustUnsound", -0x1.4743ded287475p+13, 0x1.10008a06e48d6p-8,
     -0x1.0f19a4e8823f9p+7, -0x1.0f19a4e9041b5p+7},  // 1.66e-10
    {"CubicSolverJustSound", -0x1.67c90d9ee61e0p+6, -0x1.d10963e8fbc0cp+14,
     0x1.2841b00690950p-3, 0x1.2841b00690950p-3},  // 5.6e-11
    {"CubicSolverJustUnsound", -0x1.021ca2e743905p+20, -0x1.319b3a194e949p-9,
     0x1.80386778ff965p+9, 0x1.803867783dabfp+9},  // 1.76e-10
};

class CubicWithLinearTermRepair : public ::testing::TestWithParam<SideCase> {};

TEST_P(CubicWithLinearTermRepair, KeepsSoundRootsAndRepairsTheOthers) {
    const SideCase& k = GetParam();
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(true);
    const double x = solve(k.c, k.k);
    EXPECT_EQ(bits(x), bits(k.reported)) << std::hexfloat << x;
    EXPECT_LE(backwardError(k.c, k.k, x), 1e-10);
    if (bits(k.closedForm) != bits(k.reported)) {
        EXPECT_GT(backwardError(k.c, k.k, k.closedForm), 1e-10);
        EXPECT_LE(backwardError(k.c, k.k, x), 1e-15);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, CubicWithLinearTermRepair, ::testing::ValuesIn(kSides),
                         [](const auto& p) { return std::string(p.param.name); });

// Every reported root sound over wide magnitudes, and the root the function
// promises: for k < 0 with three real roots (|c| <= 2h/3, h = 1/sqrt(-3k))
// the middle one, within [-h, h].
TEST(CubicWithLinearTermRepairSweep, EveryRootIsSoundAndTheMiddleOneWhereThereAreThree) {
    std::uint64_t state = 0x17b;
    auto uniform = [&state](double lo, double hi) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(state >> 11) * 0x1p-53;
    };
    int unsound = 0;
    int notMiddle = 0;
    for (int i = 0; i < 20000; ++i) {
        const double k = std::pow(10.0, uniform(-6, 6)) * (uniform(0, 1) < 0.5 ? -1 : 1);
        const double c = std::pow(10.0, uniform(-9, 9)) * (uniform(0, 1) < 0.5 ? -1 : 1);
        const double x = solve(c, k);
        if (!(backwardError(c, k, x) <= 1e-10)) ++unsound;
        if (k < 0) {
            const double h = 1 / std::sqrt(-3 * k);
            if (std::fabs(c) < 0.999 * (2 * h / 3) && !(std::fabs(x) <= h)) ++notMiddle;
        }
    }
    EXPECT_EQ(unsound, 0);
    EXPECT_EQ(notMiddle, 0);
}

// k = 0 gives c, unchecked; NaN and infinite inputs give what the closed
// forms give; c = 0 gives 0.
TEST(CubicWithLinearTermRepairKeeps, ZeroKNonFiniteInputsAndZeroC) {
    EXPECT_EQ(bits(solve(3.5, 0.0)), bits(3.5));
    EXPECT_EQ(bits(solve(3.5, -0.0)), bits(3.5));
    EXPECT_TRUE(std::isnan(solve(std::nan(""), 1)));
    EXPECT_TRUE(std::isnan(solve(1, std::nan(""))));
    EXPECT_EQ(solve(kInf, 1), kInf);
    EXPECT_EQ(solve(kInf, -1), -kInf);
    EXPECT_EQ(solve(1, kInf), 1.0);
    EXPECT_EQ(bits(solve(1, -kInf)), bits(-0.0));
    EXPECT_EQ(bits(solve(0.0, 2.0)), bits(0.0));
    EXPECT_EQ(bits(solve(0.0, -2.0)), bits(0.0));
}

}  // namespace
