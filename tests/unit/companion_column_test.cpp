// The root finder's last-column element (s^e * (-c_k)) / c_N where forming
// it as written leaves the range of double (roots/companion_finder/column.hpp):
// when the fallback is taken (both sides of each limit), and what it gives.
#include "roots/companion_finder/column.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using zulmthv::companion::columnElement;
using zulmthv::companion::formedInRange;

constexpr double kInf = std::numeric_limits<double>::infinity();

// The element as the finder forms it, and whether it keeps that one.
bool keptAsWritten(double s, int e, double ck, double cN) {
    const double power = std::pow(s, static_cast<double>(e));
    const double product = power * (-ck);
    return formedInRange(power, product, product / cN, ck);
}

TEST(CompanionColumn, TheWrittenOrderStandsWhereItStaysInRange) {
    struct Case {
        std::string name;
        double s;
        int e;
        double ck;
        double cN;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"ordinary", 1.8187, -3, -6.0, 1.0, true},
        {"power 2^-1022 (normal)", 2.0, -1022, 1.0, 1.0, true},
        {"power 2^-1023 (subnormal)", 2.0, -1023, 1.0, 1.0, false},
        {"power 0", 10.0, -400, 1.0, 1.0, false},
        {"power 2^1023 (finite)", 0.5, -1023, 1.0, 2.0, true},
        {"power inf", 0.5, -1024, 1.0, 2.0, false},
        {"product just normal", 2.0, -1000, 0x1p-22, 1.0, true},
        {"product subnormal", 2.0, -1000, 0x1p-23, 1.0, false},
        {"product overflows", 0.5, -1000, 0x1p24, 1.0, false},
        {"element subnormal, formed in range", 2.0, -10, 0x1p-1000, 0x1p30, true},
        {"zero c_k, finite power", 0.5, -1000, 0.0, 3.0, true},
        {"zero c_k, infinite power", 0.5, -1100, 0.0, 3.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keptAsWritten(c.s, c.e, c.ck, c.cN), c.kept) << c.name;
    }
}

TEST(CompanionColumn, OutOfRangeElementsAreFormedInSplitExponents) {
    // 1e200 + 1e-200 x^5: s = 1e80, s^-5 = 1e-400 underflows; the element
    // (1e-400 * -1e200) / 1e-200 is -1.
    EXPECT_NEAR(columnElement(1e80, -5, 1e200, 1e-200), -1.0, 4e-16);
    // Exact powers of two: exact results, also below the normal range.
    EXPECT_EQ(columnElement(2.0, -1000, 0x1p-60, 1.0), -0x1p-1060);
    EXPECT_EQ(columnElement(0.5, -2000, 0x1p-1000, 0x1p990), -1024.0);  // two pieces
    EXPECT_EQ(columnElement(0.5, -1100, 0x1p-80, -0x1p4), 0x1p1016);
    // Beyond the range of double: a signed zero or infinity.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(columnElement(2.0, -1000, 0x1p-100, 1.0)),
              std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_EQ(columnElement(0.5, -1100, 0x1p10, 1.0), -kInf);
    // All coefficients +-DBL_MAX: s a little above 1, s^-1000 times DBL_MAX
    // overflows on the way; the element is s^-1000 * (-c_k / c_N).
    const double s = 1.0 + 0x1p-40;
    const long double expected = std::pow(static_cast<long double>(s), -1000.0L);
    EXPECT_NEAR(columnElement(s, -1000, DBL_MAX, -DBL_MAX), static_cast<double>(expected),
                4e-16 * static_cast<double>(expected));
    // A zero c_k gives the zero a finite power gives, with its sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(columnElement(0.3, -700, 0.0, 10.0)),
              std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(columnElement(0.3, -700, 0.0, -10.0)),
              std::bit_cast<std::uint64_t>(0.0));
    // NaN stays NaN.
    EXPECT_TRUE(std::isnan(columnElement(std::nan(""), -3, 1.0, 1.0)));
    EXPECT_TRUE(std::isnan(columnElement(2.0, -3, std::nan(""), 1.0)));
}

TEST(CompanionColumn, SplitExponentsAgreeWithTheWrittenOrderInRange) {
    // Where both can be formed, within a few roundings of each other.
    for (const double s : {0.37, 1.8187, 3.0, 1e10}) {
        for (const int e : {-1, -7, -30}) {
            for (const double ck : {-6.0, 1e-30, 123.456}) {
                const double written = (std::pow(s, static_cast<double>(e)) * (-ck)) / 7.0;
                EXPECT_NEAR(columnElement(s, e, ck, 7.0), written, 4e-16 * std::fabs(written))
                    << s << " " << e << " " << ck;
            }
        }
    }
}

}  // namespace
