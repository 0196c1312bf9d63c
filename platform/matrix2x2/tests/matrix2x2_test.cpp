// cmath_matrix: identity, inverse (exact values, aliasing, singular and
// non-finite refusals that leave the output alone) and the mapping of points.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "zulmath142_x64.h"

// Checks the matrix functions by exact comparison: expected results are compared without
// tolerance, and refused inverses must also leave their output alone. Table-driven tests walk
// arrays of cases, each named through SCOPED_TRACE so a failure inside a loop can be traced to its
// row. Outputs start from a sentinel value, so a skipped write shows up. Equality here is plain
// double comparison, so -0.0 equals 0.0 and a matrix holding a NaN does not equal even itself.
bool operator==(const cmath_matrix& a, const cmath_matrix& b) {
    return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the global namespace
// beside cmath_matrix; inside the unnamed namespace below, failures would fall back to the default
// printing.
void PrintTo(const cmath_matrix& m, std::ostream* os) {
    *os << '(' << m.m11 << ", " << m.m12 << "; " << m.m21 << ", " << m.m22 << ')';
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Must differ from every expected result, otherwise an output that was never written could pass as
// correct.
constexpr cmath_matrix kSentinel{7.0, 7.0, 7.0, 7.0};

TEST(Matrix2x2, InitIdentity) {
    cmath_matrix m = kSentinel;
    EXPECT_EQ(cmath_matrix_initIdentity(&m), CMATH_MATRIX_OK);
    EXPECT_EQ(m, (cmath_matrix{1.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(cmath_matrix_initIdentity(nullptr), CMATH_MATRIX_E_NULL);
}

struct InverseCase {
    const char* what;
    cmath_matrix source, inverse;  // every quotient of the inverse is exact or correctly rounded
};

// For "general" the determinant is 4*6 - 7*2 = 10, giving 6/10, -7/10, -2/10 and 4/10. Each is one
// correctly rounded division, so it equals the decimal literal bit for bit; a new row needs an
// exactly representable determinant to keep that.
const InverseCase kInverses[] = {
    {"diagonal", {2.0, 0.0, 0.0, 4.0}, {0.5, 0.0, 0.0, 0.25}},
    {"general", {4.0, 7.0, 2.0, 6.0}, {0.6, -0.7, -0.2, 0.4}},
    {"symmetric, determinant 1", {5.0, 3.0, 3.0, 2.0}, {2.0, -3.0, -3.0, 5.0}},
    {"negative determinant", {0.0, 1.0, 1.0, 0.0}, {-0.0, 1.0, 1.0, -0.0}},
    {"a least-squares normal matrix", {14.0, 6.0, 6.0, 4.0}, {0.2, -0.3, -0.3, 0.7}},
};

TEST(Matrix2x2, InverseIsExact) {
    for (const InverseCase& c : kInverses) {
        SCOPED_TRACE(c.what);
        cmath_matrix inverse = kSentinel;
        ASSERT_EQ(cmath_matrix_initInverse(&inverse, &c.source), CMATH_MATRIX_OK);
        EXPECT_EQ(inverse, c.inverse);
    }
}

TEST(Matrix2x2, InverseInPlace) {
    for (const InverseCase& c : kInverses) {
        SCOPED_TRACE(c.what);
        cmath_matrix m = c.source;
        // Storing m11 = 0.6 before reading the old 4.0 would turn the last element of "general"
        // into 0.06 instead of 0.4.
        ASSERT_EQ(cmath_matrix_initInverse(&m, &m), CMATH_MATRIX_OK);
        EXPECT_EQ(m, c.inverse);
    }
}

struct RefusedCase {
    const char* what;
    cmath_matrix source;
    std::int32_t status;
};

// The rows reach different checks in turn: elements, determinant, then quotients. With DBL_MAX
// both products are finite, but their difference is 2*DBL_MAX, which overflows; with 1e-310 the
// determinant passes and only 1/1e-310 overflows.
const RefusedCase kRefused[] = {
    {"zero matrix", {0.0, 0.0, 0.0, 0.0}, CMATH_MATRIX_E_SINGULAR},
    {"dependent rows", {1.0, 2.0, 2.0, 4.0}, CMATH_MATRIX_E_SINGULAR},
    {"negative zero determinant", {-1.0, 1.0, 1.0, -1.0}, CMATH_MATRIX_E_SINGULAR},
    {"NaN in (1,1)", {kNaN, 0.0, 0.0, 1.0}, CMATH_MATRIX_E_NONFINITE},
    {"NaN in (1,2)", {1.0, kNaN, 0.0, 1.0}, CMATH_MATRIX_E_NONFINITE},
    {"infinity in (2,1)", {1.0, 0.0, kInf, 1.0}, CMATH_MATRIX_E_NONFINITE},
    {"negative infinity in (2,2)", {1.0, 0.0, 0.0, -kInf}, CMATH_MATRIX_E_NONFINITE},
    {"infinity with a zero determinant otherwise", {kInf, 0.0, 0.0, 0.0},
     CMATH_MATRIX_E_NONFINITE},
    {"determinant overflows in a product", {1e200, 0.0, 0.0, 1e200}, CMATH_MATRIX_E_NONFINITE},
    {"determinant overflows in the difference", {DBL_MAX, -DBL_MAX, 1.0, 1.0},
     CMATH_MATRIX_E_NONFINITE},
    {"determinant is infinity minus infinity", {1e200, 1e200, 1e200, 1e200},
     CMATH_MATRIX_E_NONFINITE},
    {"tiny determinant: the inverse overflows", {1.0, 0.0, 0.0, 1e-310},
     CMATH_MATRIX_E_NONFINITE},
};

TEST(Matrix2x2, InverseRefusalsLeaveTheOutputAlone) {
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.what);
        cmath_matrix inverse = kSentinel;
        // EXPECT rather than ASSERT, so the output is still compared when the status is wrong.
        EXPECT_EQ(cmath_matrix_initInverse(&inverse, &c.source), c.status);
        EXPECT_EQ(inverse, kSentinel);
    }
}

TEST(Matrix2x2, InverseOfATinyButSafeDeterminant) {
    // det = 1e-310 is subnormal, yet every quotient stays finite.
    const cmath_matrix source{1e-300, 0.0, 0.0, 1e-10};
    cmath_matrix inverse = kSentinel;
    ASSERT_EQ(cmath_matrix_initInverse(&inverse, &source), CMATH_MATRIX_OK);
    // The quotients are about 1e-10/1e-310 = 1e300 and 1e-300/1e-310 = 1e10. Only finiteness is
    // checked because a subnormal determinant carries fewer significant bits, so the values are
    // approximate.
    EXPECT_TRUE(std::isfinite(inverse.m11));
    EXPECT_TRUE(std::isfinite(inverse.m22));
}

TEST(Matrix2x2, InverseRefusesNullPointers) {
    cmath_matrix m{1.0, 0.0, 0.0, 1.0};
    EXPECT_EQ(cmath_matrix_initInverse(nullptr, &m), CMATH_MATRIX_E_NULL);
    EXPECT_EQ(cmath_matrix_initInverse(&m, nullptr), CMATH_MATRIX_E_NULL);
}

TEST(Matrix2x2, MapPoint) {
    const cmath_matrix m{1.0, 2.0, 3.0, 4.0};
    const cmath_vect p{5.0, 6.0};
    cmath_vect out{7.0, 7.0};
    ASSERT_EQ(cmath_matrix_mapPoint(&m, &p, &out), CMATH_MATRIX_OK);
    // 1*5 + 2*6 = 17 and 3*5 + 4*6 = 39; the four distinct elements would expose a transposed
    // matrix.
    EXPECT_EQ(out.x, 17.0);
    EXPECT_EQ(out.y, 39.0);
}

// Each product is rounded before the sum. With a = 1 + 2^-30, b = 1 + 2^-29:
// a*a rounds to b, which cancels exactly in x; a*b loses its 2^-59 term, so y
// is exactly 2^-29. A fused multiply-add would keep 2^-60 in x and 2^-59 in y.
TEST(Matrix2x2, MapPointRoundsEachProduct) {
    const double a = 1.0 + std::ldexp(1.0, -30);
    const double b = 1.0 + std::ldexp(1.0, -29);
    // The -1.0 elements make x = a*a - b and y = a*b - a, so the leading parts cancel and the
    // rounding of each product becomes visible.
    const cmath_matrix m{a, -1.0, -1.0, a};
    const cmath_vect p{a, b};
    cmath_vect out{7.0, 7.0};
    ASSERT_EQ(cmath_matrix_mapPoint(&m, &p, &out), CMATH_MATRIX_OK);
    EXPECT_EQ(out.x, 0.0);
    EXPECT_EQ(out.y, std::ldexp(1.0, -29));
}

TEST(Matrix2x2, MapPointInPlaceUsesTheOriginalPoint) {
    const cmath_matrix m{1.0, 2.0, 3.0, 4.0};
    cmath_vect p{5.0, 6.0};
    ASSERT_EQ(cmath_matrix_mapPoint(&m, &p, &p), CMATH_MATRIX_OK);
    EXPECT_EQ(p.x, 17.0);
    EXPECT_EQ(p.y, 39.0);  // 75 if the new x were used
}

TEST(Matrix2x2, MapPointRefusesNullPointers) {
    const cmath_matrix m{1.0, 0.0, 0.0, 1.0};
    cmath_vect p{1.0, 2.0};
    EXPECT_EQ(cmath_matrix_mapPoint(nullptr, &p, &p), CMATH_MATRIX_E_NULL);
    EXPECT_EQ(cmath_matrix_mapPoint(&m, nullptr, &p), CMATH_MATRIX_E_NULL);
    EXPECT_EQ(cmath_matrix_mapPoint(&m, &p, nullptr), CMATH_MATRIX_E_NULL);
    // p was the output of the first two calls, so its old values show that a refusal writes
    // nothing.
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.y, 2.0);
}

}  // namespace
