// cmath_solveForYEqualsXPlusXXXKMinusC just either side of each choice it
// makes: the bound +-1.000001 on r that keeps the trigonometric form, the
// trigonometric form's residual check, and the Cardano form's choice among
// x1, x2 and the fallback c. Neighbouring cases differ in the last bit of c.
//
// Most values go through cbrt, acos or cos and were taken on the math
// runtime named in exact_bits.hpp. The pair where the cube root's argument
// cancels to exactly 0 (A = 0, so x1 = -2 and x2 = 1) meets only cbrt(0) and
// holds everywhere.
#include <gtest/gtest.h>

#include <vector>

#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::hexList;

constexpr double kNegativeK = -0x1.930be0ded288dp-7;  // -0.0123
constexpr double kPositiveK = 0x1.7ae147ae147aep-2;   // 0.37

struct BoundaryCase {
    const char* name;
    double c, k;
    double x;
    bool dependsOnMath;
};

const BoundaryCase kCases[] = {
    // r is exactly 1.000001: the trigonometric form, with r clamped to 1,
    // gives 0x1.4d2bb2790a5aep+2, where the middle and largest roots would
    // meet near 5.2; but with r > 1 they are a complex pair, and 5.2 is no
    // root (backward error 4e-7): the check replaces it with the one real
    // root from the bracketed Newton iteration.
    {"r at the upper bound: trigonometric", 0x1.bc3a6068f4c6ap+1, kNegativeK,
     -0x1.4d2bb4e61d946p+3, true},
    // One ulp of c more, r = 1.0000010000000001: the cubic solver, whose one
    // real root is near -10.4.
    {"r above the upper bound: cubic solver", 0x1.bc3a6068f4c6bp+1, kNegativeK,
     -0x1.4d2bb4e61d945p+3, true},
    {"r at the lower bound: trigonometric", -0x1.bc3a6068f4c6ap+1, kNegativeK,
     0x1.4d2bb4e61d946p+3, true},
    {"r below the lower bound: cubic solver", -0x1.bc3a6068f4c6bp+1, kNegativeK,
     0x1.4d2bb4e61d945p+3, true},
    // Small c: the trigonometric root's residual e = 3.55e-15 exceeds the
    // fallback's B = |c^3 k| = 3.11e-15, so x = c ...
    {"trigonometric residual above B: c", 0x1.092ce51981192p-14, kNegativeK,
     0x1.092ce51981192p-14, true},
    // ... and one ulp of c later e = 1.08e-15 passes: x = xt.
    {"trigonometric residual within B: xt", 0x1.092ce51981193p-14, kNegativeK,
     0x1.092ce519cc7c4p-14, true},
    // Cardano, small c: e1 = 1.81744e-17 just above B = 1.81743e-17 gives c ...
    {"x1 residual above B: c", 0x1.eb8b18de8p-19, kPositiveK, 0x1.eb8b18de8p-19, true},
    // ... one ulp of c more, e1 = 1.81739e-17 within B gives x1 (one ulp
    // below this c).
    {"x1 residual within B: x1", 0x1.eb8b18de80001p-19, kPositiveK, 0x1.eb8b18de8p-19, true},
    // k = 2^70, c = -1: sqrt(27) * 12 sqrt(3) + 108 c cancels to exactly 0,
    // so A = 0, x1 = -2 and x2 = 1. e2 = |k + 1 - c| rounds to k = B and
    // "not greater than B" keeps x2 ...
    // ... while one ulp of c closer to 0 makes B = |c|^3 k smaller: c. Neither
    // 1 nor c is a root (backward error 1), and both are replaced by the
    // root near -c^(1/3) k^(-1/3) = -9.5e-8.
    {"x2 residual equal to B: x2", -1.0, 0x1p70, -0x1.965fe97cd0196p-24, true},
    {"x2 residual above B: c", -0x1.fffffffffffffp-1, 0x1p70, -0x1.965fe97cd0196p-24, true},
    // Large k, c near -63.8: the cube root's argument nearly cancels, and the
    // residuals of x1 and x2 = -x1/2 are both about |c|, e2 one ulp below
    // e1: the second candidate x2 (-0x1.f4a6d9b0f29bdp-67) ...
    // ... and one ulp of c later e1 one ulp below e2: x1 (-0x1.f4a6d9b0f29bdp-66).
    // Both are far from the root -6.6e-15 (backward error 1) and replaced.
    {"x2 residual below x1's: x2", -0x1.fe50f71c255d5p+5, 0x1.44822da5eb247p+147,
     -0x1.d8916f304758fp-48, true},
    {"x1 residual below x2's: x1", -0x1.fe50f71c255d4p+5, 0x1.44822da5eb247p+147,
     -0x1.d8916f304758ep-48, true},
};

class CubicWithLinearTermBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(CubicWithLinearTermBoundary, GivesExactBits) {
    const BoundaryCase& k = GetParam();
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(k.dependsOnMath);
    double x = 99.0;
    EXPECT_EQ(cmath_solveForYEqualsXPlusXXXKMinusC(k.c, k.k, &x), 0);
    EXPECT_EQ(bits(x), bits(k.x)) << "got " << hexList({x}) << ", expected " << hexList({k.x});
}

INSTANTIATE_TEST_SUITE_P(Cases, CubicWithLinearTermBoundary, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return zul::test::caseName(param_info.param.name); });

}  // namespace
