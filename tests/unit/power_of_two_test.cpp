// The repairs' scaling by powers of two: the same doubles as ldexp and ilogb,
// bit for bit, on each side of the ranges where the shortcut is taken.
#include "roots/shared/power_of_two.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using zulmthv::roots::exponentOf;
using zulmthv::roots::timesPowerOfTwo;

// Equality on doubles takes -0.0 for +0.0, so the sign of a zero result shows only in the
// representation.
std::uint64_t bitsOf(double x) {
    std::uint64_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

struct Scaling {
    const char* what;
    double x;
    int k;
};

constexpr double kMin = 0x1p-1022;  // the smallest normal double
constexpr double kMax = std::numeric_limits<double>::max();

// The product can be in range when 2^k is not a double: (1 - 2^-53) * 2^1024 is the largest
// double, though 2^1024 overflows. At the other end, 1.5 * 2^-1074 lies halfway between one and
// two subnormal steps and rounds to the even one, 2^-1073.
const Scaling kScalings[] = {
    {"ordinary", 3.25, 7},
    {"ordinary, down", -0x1.23456789abcdep+5, -9},
    {"to the smallest normal", 1.0, -1022},
    {"to just below it: subnormal, rounded", 0x1.fffffffffffffp-1, -1022},
    {"subnormal, exact", 1.5, -1030},
    {"subnormal, a tie to even", 0x1.8p0, -1074},
    {"below the subnormals: zero", 1.0, -1076},
    {"the exponent -1023 itself", 4.0, -1023},
    {"to the largest double", 0x1.fffffffffffffp-1, 1024},
    {"the exponent 1023", 0x1.fffffffffffffp0, 1023},
    {"overflow", 2.0, 1023},
    {"overflow, negative", -kMax, 1},
    {"the largest double, up from below", kMax * 0x1p-600, 600},
    {"a subnormal, up", 0x1p-1070, 1060},
    {"the smallest normal, down by one", kMin, -1},
    {"+0", 0.0, -5},
    {"-0", -0.0, 40},
    {"-0, far down", -0.0, -2000},
    {"exponent far beyond the range", 1.0, 5000},
};

TEST(PowerOfTwo, TimesPowerOfTwoIsLdexpBitForBit) {
    for (const Scaling& s : kScalings) {
        EXPECT_EQ(bitsOf(timesPowerOfTwo(s.x, s.k)), bitsOf(std::ldexp(s.x, s.k))) << s.what;
    }
}

// NaN is unequal to itself, so it needs isnan; comparing with -infinity also checks that the sign
// survives.
TEST(PowerOfTwo, TimesPowerOfTwoOfNonFinitePassesThem) {
    EXPECT_TRUE(std::isnan(timesPowerOfTwo(std::numeric_limits<double>::quiet_NaN(), 3)));
    EXPECT_EQ(timesPowerOfTwo(-std::numeric_limits<double>::infinity(), -3),
              -std::numeric_limits<double>::infinity());
}

TEST(PowerOfTwo, ExponentOfIsIlogb) {
    // Subnormals count from their leading set bit, so kMin * 0.5 gives -1023 and 0x1p-1074 gives
    // -1074. For zero and NaN, ilogb returns values the platform chooses, so the expectation calls
    // it instead of listing numbers.
    const double values[] = {1.0,  -1.0,        0x1.fffffffffffffp0, 3e-300, kMin,
                             kMax, kMin * 0.5,  0x1p-1074,           -0x1p-1060,
                             0.0,  -0.0,        std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double x : values) {
        EXPECT_EQ(exponentOf(x), std::ilogb(x)) << x;
    }
}

}  // namespace
