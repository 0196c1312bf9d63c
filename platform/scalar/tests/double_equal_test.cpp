// cmath_double_equal: exact equality, a relative tolerance of 4 epsilon for
// finite values, and no tolerance at all against zero or an infinity.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "zulmthl142_x64.h"

namespace {

// Checks cmath_double_equal against a table of argument pairs, each with the 0 or 1 it must give.
// A single test walks the table and calls the function twice a row, the second time with the
// arguments swapped, so a row needs writing in one order only. The rows cover signed zeros,
// subnormals, both sides of the tolerance, a difference that overflows, infinities and NaN.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Against 0.0 the tolerance is 4 eps times this value, which underflows to 0.0, while the
// difference is the value itself; so the pair is unequal.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kEps = DBL_EPSILON;

struct EqualCase {
    const char* what;
    double a, b;
    std::int32_t equal;
};

// For 1.0 and 1 + 4 eps the bound is 4 eps (1 + 4 eps), just above the difference; 5 eps exceeds
// its bound.
const EqualCase kCases[] = {
    {"zero and negative zero", 0.0, -0.0, 1},
    {"zero and the smallest subnormal", 0.0, kTiny, 0},
    {"negative zero and a negative subnormal", -0.0, -kTiny, 0},
    {"one and the next double", 1.0, 1.0 + kEps, 1},
    {"one and 4 eps above, the edge of the tolerance", 1.0, 1.0 + 4 * kEps, 1},
    {"one and 5 eps above", 1.0, 1.0 + 5 * kEps, 0},
    {"one and 8 eps above", 1.0, 1.0 + 8 * kEps, 0},
    {"negative values one ulp apart", -3.0, std::nextafter(-3.0, -4.0), 1},
    {"tiny normal values one ulp apart", 1e-300, std::nextafter(1e-300, 1.0), 1},
    {"largest doubles one ulp apart", DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1},
    {"opposite signs near the top: the difference overflows", 1e308, -1e308, 0},
    {"opposite signs, tiny", 1e-300, -1e-300, 0},
    {"infinity and itself", kInf, kInf, 1},
    {"negative infinity and itself", -kInf, -kInf, 1},
    {"infinities of opposite sign", kInf, -kInf, 0},
    {"infinity and the largest double", kInf, DBL_MAX, 0},
    {"NaN and itself", kNaN, kNaN, 0},
    {"NaN and zero", kNaN, 0.0, 0},
    {"NaN and infinity", kNaN, kInf, 0},
};

TEST(DoubleEqual, Table) {
    for (const EqualCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The answer must not depend on the order of the arguments.
        EXPECT_EQ(cmath_double_equal(c.a, c.b), c.equal);
        EXPECT_EQ(cmath_double_equal(c.b, c.a), c.equal);
    }
}

}  // namespace
