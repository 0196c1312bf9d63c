// solveCubicArray, the internal fixed-array form of the cubic solver, against
// the exported cmath_solveCubic: the same count and the same values, bit for
// bit, over random and adversarial coefficients, wherever the closed form's
// values are sound. Where they are not, the array form keeps them (the
// quartic's resolvent is built from them) and the exported form repairs
// them: fewer of its values are then unsound (none where every root is in
// range; a missing root found leaves both at none), or it keeps the array's
// where the repair cannot do better. The internal function is not exported, so this test
// compiles its source in.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "roots/cubic/solve_cubic_array.hpp"
#include "roots/cubic/soundness.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::RootVector;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSentinel1 = 123.25;
constexpr double kSentinel2 = -0.0;

struct Coefficients {
    double a, b, c;
};

std::string describe(const Coefficients& k) {
    std::ostringstream out;
    out.precision(17);
    out << "a=" << k.a << " b=" << k.b << " c=" << k.c;
    return out.str();
}

// Bits equal, or both NaN (which NaN an operation propagates is not fixed).
bool sameValue(double x, double y) {
    return bits(x) == bits(y) || (std::isnan(x) && std::isnan(y));
}

struct Seen {
    int oneRoot = 0;
    int repaired = 0;
};

int unsoundValues(const Coefficients& k, const double* values, std::size_t n) {
    const double p[4] = {1.0, k.a, k.b, k.c};
    int unsound = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // A value below the normal range is outside the guarantee: the
        // repair gives a subnormal root as itself, unsound or not.
        const bool subnormal = std::fabs(values[i]) < 0x1p-1022;
        unsound += zulmthv::roots::isSoundRoot(p, 3, values[i]) || subnormal ? 0 : 1;
    }
    return unsound;
}

// Both forms on one coefficient set; counts the cases seen.
void expectSameInBothForms(const Coefficients& k, Seen* seen) {
    double slots[3] = {kNaN, kSentinel1, kSentinel2};
    std::int32_t count = -7;
    ASSERT_EQ(zulmthv::solveCubicArray(k.a, k.b, k.c, slots, &count), 0) << describe(k);

    RootVector roots({9, 9, 9, 9});
    ASSERT_EQ(cmath_solveCubic(k.a, k.b, k.c, roots.get()), 0) << describe(k);
    const std::vector<double> values = roots.values();

    ASSERT_TRUE(count == 1 || count == 3) << describe(k);
    if (count == 1) {
        ++seen->oneRoot;
        EXPECT_EQ(bits(slots[1]), bits(kSentinel1)) << describe(k);
        EXPECT_EQ(bits(slots[2]), bits(kSentinel2)) << describe(k);
    }
    const zulmthv::cubic::Classified kind = zulmthv::cubic::classify(k.a, k.b, k.c);
    zulmthv::cubic::Roots array{count, {slots[0], slots[1], slots[2]}};
    bool same = values.size() == static_cast<std::size_t>(count);
    for (std::int32_t i = 0; same && i < count; ++i) {
        same = sameValue(slots[i], values[static_cast<std::size_t>(i)]);
    }
    if (zulmthv::cubic::isSound(k.a, k.b, k.c, kind, array)) {
        EXPECT_TRUE(same) << describe(k) << ": sound array values, but the vector form differs";
        return;
    }
    if (!same) {
        ++seen->repaired;
        // Fewer values that are no roots: none, unless a root lies beyond
        // the range of double (or below its normal range).
        const int before = unsoundValues(k, slots, static_cast<std::size_t>(count));
        const int after = unsoundValues(k, values.data(), values.size());
        EXPECT_TRUE(after < before || (after == 0 && before == 0))
            << describe(k) << ": " << after << " unsound values repaired from " << before;
    }
}

Coefficients fromRoots(double r1, double r2, double r3) {
    return {-(r1 + r2 + r3), r1 * r2 + r1 * r3 + r2 * r3, -(r1 * r2 * r3)};
}

// (x - r)(x^2 + p x + q)
Coefficients withComplexPair(double r, double p, double q) {
    return {p - r, q - r * p, -(r * q)};
}

std::vector<Coefficients> adversarialSets() {
    const double big = 1e300, tiny = 1e-300, sub = 4.9406564584124654e-324;
    std::vector<Coefficients> sets = {
        {-6, 11, -6},   {0, -3, 2},     {-3, 3, -1},     {0, 0, -8},     {1, 1, 1},
        {0, 0, 0},      {-0.0, -0.0, -0.0}, {-6, 12, -8}, {-5, 8, -4},
        {big, 0, 0},    {0, big, 0},    {0, 0, big},     {big, big, big}, {-big, big, -big},
        {tiny, 0, 0},   {0, tiny, 0},   {0, 0, tiny},    {tiny, tiny, tiny}, {sub, sub, sub},
        {0, -tiny, 0},  {1e154, 1e154, 1e154}, {1e-154, 0, 0}, {0, -1e103, 1e154},
        {kNaN, 0, 0},   {0, kNaN, 0},   {0, 0, kNaN},    {kInf, 0, 0},   {0, kInf, 0},
        {0, 0, kInf},   {-kInf, 0, 0},  {0, -kInf, 0},   {0, 0, -kInf},  {kInf, -kInf, kInf},
        {kNaN, kInf, -kInf},
    };
    // Repeated roots at many scales, and their neighbours a few ulps away, where
    // D sits at the tolerance.
    for (double s : {1e-40, 1e-7, 0.3, 1.0, 7.0, 1e6, 1e40}) {
        for (const Coefficients& k : {fromRoots(s, s, s), fromRoots(-2 * s, s, s),
                                      fromRoots(3 * s, -s, -s), fromRoots(s, 1.1 * s, 1.2 * s)}) {
            double c = k.c;
            for (int ulps = 0; ulps < 4; ++ulps) {
                sets.push_back({k.a, k.b, c});
                sets.push_back({k.a, k.b, -c});
                c = std::nextafter(c, kInf);
            }
        }
    }
    return sets;
}

TEST(CubicArray, AgreesWithTheVectorFormOnAdversarialCoefficients) {
    Seen seen;
    for (const Coefficients& k : adversarialSets()) {
        expectSameInBothForms(k, &seen);
    }
    EXPECT_GT(seen.oneRoot, 0);
    EXPECT_GT(seen.repaired, 0);
}

TEST(CubicArray, AgreesWithTheVectorFormOnRandomCoefficients) {
    std::mt19937_64 random(0x5eed);
    std::uniform_real_distribution<double> uniform(-10.0, 10.0);
    std::uniform_real_distribution<double> exponent(-60.0, 60.0);
    std::uniform_int_distribution<std::uint64_t> anyBits;
    auto logUniform = [&] { return std::copysign(std::pow(10.0, exponent(random)), uniform(random)); };

    Seen seen;
    for (int trial = 0; trial < 20000; ++trial) {
        expectSameInBothForms(fromRoots(uniform(random), uniform(random), uniform(random)),
                              &seen);
        const double r = uniform(random);
        expectSameInBothForms(fromRoots(r, r, uniform(random)), &seen);
        expectSameInBothForms(withComplexPair(uniform(random), uniform(random),
                                              std::fabs(uniform(random)) * 10.0 + 30.0),
                              &seen);
        expectSameInBothForms({logUniform(), logUniform(), logUniform()}, &seen);
        // Any bit pattern: NaNs, infinities and subnormals included.
        expectSameInBothForms({std::bit_cast<double>(anyBits(random)),
                               std::bit_cast<double>(anyBits(random)),
                               std::bit_cast<double>(anyBits(random))},
                              &seen);
        if (HasFailure()) return;
    }
    EXPECT_GT(seen.oneRoot, 1000);
    EXPECT_GT(seen.repaired, 0);
}

TEST(CubicArray, OneRootLeavesTheOtherSlotsAsTheyWere) {
    double slots[3] = {1.0, kSentinel1, kSentinel2};
    std::int32_t count = 0;
    EXPECT_EQ(zulmthv::solveCubicArray(0, 0, -8, slots, &count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(slots[0], 2.0, 1e-15);
    EXPECT_EQ(bits(slots[1]), bits(kSentinel1));
    EXPECT_EQ(bits(slots[2]), bits(kSentinel2));
}

}  // namespace
