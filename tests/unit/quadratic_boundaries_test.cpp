// cmath_solveQuadratic just either side of each test that picks its formula:
// the discriminant's tolerance of -100 * DBL_EPSILON times the larger term,
// the zero discriminant, and the sign of b that picks the cancellation-free
// form. Neighbouring cases differ in the last bit of one coefficient, and
// each gives exact bits (the solver uses sqrt and the four operations only,
// so these hold on every platform).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::hexList;

struct BoundaryCase {
    const char* name;
    double a, b, c;
    std::int32_t count;
    double root1, root2;
};

const BoundaryCase kCases[] = {
    // 1.5x^2 + 3.3x + c: D = b*b - (4a)*c against t = -100 * eps * max(|4ac|, b*b).
    // D = -2.4158e-13 is just above t = -2.4181e-13: D counts as zero.
    {"tolerance inside", 1.5, 3.3, 0x1.d0a3d70a3d7bfp+0, 1,
     -0x1.1999999999999p+0, -0x1.1999999999999p+0},
    // One ulp more of c: D = -2.4336e-13 is below t: no real root.
    {"tolerance outside", 1.5, 3.3, 0x1.d0a3d70a3d7cp+0, 0, 0.0, 0.0},
    // Negative a and b: the tolerance is relative to the magnitudes.
    {"tolerance inside, negative a and b", -0.7, -2.9, -0x1.807507507510cp+1, 1,
     -0x1.0924924924925p+1, -0x1.0924924924925p+1},
    {"tolerance outside, negative a and b", -0.7, -2.9, -0x1.807507507510dp+1, 0, 0.0, 0.0},
    // D = 1.8e-15 > 0: two roots, apart by sqrt(D) / a.
    {"smallest positive discriminant", 1.5, 3.3, 0x1.d0a3d70a3d708p+0, 2,
     -0x1.1999995d429ddp+0, -0x1.199999d5f0955p+0},
    // One ulp more: D is exactly 0, so s = 0 and the double root is -b / (2a).
    {"zero discriminant", 1.5, 3.3, 0x1.d0a3d70a3d709p+0, 1,
     -0x1.1999999999999p+0, -0x1.1999999999999p+0},
    // b = +0 and b = -0 both take the b >= 0 form: first root c / q with
    // q = -sqrt(D) / 2, second q / a. The roots are irrational, so the two
    // forms differ in the last bit: the smallest negative b takes the b < 0
    // form and swaps which root is rounded through c / q.
    {"b is positive zero", 1.7, 0.0, -3.0, 2, 0x1.54137c575e44fp+0, -0x1.54137c575e44ep+0},
    {"b is negative zero", 1.7, -0.0, -3.0, 2, 0x1.54137c575e44fp+0, -0x1.54137c575e44ep+0},
    {"b is the smallest negative double", 1.7, -0x1p-1074, -3.0, 2,
     0x1.54137c575e44ep+0, -0x1.54137c575e44fp+0},
    {"b is the smallest positive double", 1.7, 0x1p-1074, -3.0, 2,
     0x1.54137c575e44fp+0, -0x1.54137c575e44ep+0},
};

class QuadraticBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(QuadraticBoundary, GivesExactBits) {
    const BoundaryCase& k = GetParam();
    double r1 = 99.0, r2 = 99.0;
    std::int32_t count = 99;
    EXPECT_EQ(cmath_solveQuadratic(k.a, k.b, k.c, &r1, &r2, &count), 0);
    EXPECT_EQ(count, k.count);
    EXPECT_EQ(bits({r1, r2}), bits({k.root1, k.root2}))
        << "got " << hexList({r1, r2}) << ", expected " << hexList({k.root1, k.root2});
}

INSTANTIATE_TEST_SUITE_P(Cases, QuadraticBoundary, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return zul::test::caseName(param_info.param.name); });

}  // namespace
