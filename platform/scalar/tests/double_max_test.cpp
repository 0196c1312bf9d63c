// cmath_double_max: IEEE 754 maxNum, with +0.0 above -0.0 in either order.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "zulmthl142_x64.h"

namespace {

// Checks cmath_double_max against a table of argument pairs and expected maxima. The test calls
// the function with both orders of a row's arguments and holds the two results to the same
// expected value, which matters most for the NaN and signed-zero rows, where a plain comparison
// cannot choose.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct MaxCase {
    const char* what;
    double a, b;
    double max;  // compared bit for bit, except that any NaN matches a NaN
};

const MaxCase kCases[] = {
    {"ordered", 1.0, 2.0, 2.0},
    {"negatives", -1.0, -2.0, -1.0},
    {"equal", 3.0, 3.0, 3.0},
    {"NaN and a number: the number", kNaN, 1.0, 1.0},
    {"NaN and negative infinity", kNaN, -kInf, -kInf},
    {"both NaN", kNaN, kNaN, kNaN},
    {"positive and negative zero", 0.0, -0.0, 0.0},
    {"negative zeros", -0.0, -0.0, -0.0},
    {"clamp of a tiny negative at zero", 0.0, -1e-320, 0.0},
    {"clamp of a NaN at zero", 0.0, kNaN, 0.0},
    {"infinity above the largest double", kInf, DBL_MAX, kInf},
    {"negative infinity below everything", -kInf, -DBL_MAX, -DBL_MAX},
    {"infinities", -kInf, kInf, kInf},
};

TEST(DoubleMax, TableInBothArgumentOrders) {
    for (const MaxCase& c : kCases) {
        SCOPED_TRACE(c.what);
        for (const double got : {cmath_double_max(c.a, c.b), cmath_double_max(c.b, c.a)}) {
            // A NaN is unequal even to itself and may carry different payload bits, so only its
            // kind is tested.
            if (std::isnan(c.max)) {
                EXPECT_TRUE(std::isnan(got)) << got;
            } else {
                // As doubles, 0.0 and -0.0 compare equal and a wrong zero would pass; their bit
                // patterns differ.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.max))
                    << got;
            }
        }
    }
}

}  // namespace
