// cmath_solveQuartic just either side of each tolerance that decides which
// formula runs: the first and second factor tests (D2 against -|E2| * 1e-14,
// E2 against -|D2| * 1e-14), the test of R2 = y + q against +-|q - y| * 1e-14
// (skip, vanishing R, or the T formula), the vanishing-R term's test of
// u = y^2 - 4d against -|y^2 + 4d| * 1e-14, and the biquadratic exit with its
// bound |d| * 1e-14 on a, b and c. Neighbouring cases differ in the last bit
// of one coefficient.
//
// The resolvent's roots go through the cubic solver's pow, acos and cos, so
// most expected bits belong to the math runtime named in exact_bits.hpp; the
// biquadratic cases meet only pow(0, 1/3) = 0 and sqrt and hold everywhere.
#include <gtest/gtest.h>

#include <vector>

#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::hexList;
using zul::test::RootVector;

struct BoundaryCase {
    const char* name;
    double a, b, c, d;
    std::vector<double> roots;
    bool dependsOnMath;
};

// (x - 0.7)^2 (x + 1.3)(x - 2.45), rounded, with d moved by an ulp: the
// double root 0.7 lies in the first factor, whose D2 crosses its bound of
// -1.41e-13 between the two.
constexpr double kA1 = -0x1.4666666666666p+1, kB1 = -0x1.15c28f5c28f5cp+0,
                 kC1 = 0x1.f29fbe76c8b44p+1;
// The same mirrored (x -> -x): the double root moves to the second factor.
constexpr double kA2 = 0x1.4666666666666p+1, kB2 = -0x1.15c28f5c28f5cp+0,
                 kC2 = -0x1.f29fbe76c8b44p+1;
// A constant term of about -1.2e-148, so that a or c can sit at
// |d| * 1e-14 while their squares underflow to 0 and the resolvent root and
// q stay exactly 0 (R exactly 0, the biquadratic test).
constexpr double kTinyD = -0x1.3c0ca428c59fbp-492;
constexpr double kTinyBelow = 0x1.bcccca202fe04p-539;  // just below |d| * 1e-14
constexpr double kTinyAt = 0x1.bcccca202fe05p-539;     // |d| * 1e-14 itself

const BoundaryCase kCases[] = {
    // D2 = -2.06e-13 below the bound: the first factor is dropped.
    {"first factor rejected", kA1, kB1, kC1, -0x1.8f86c22680c17p+0,
     {-0x1.4cccccccccd03p+0, 0x1.39999999999bcp+1}, true},
    // D2 = -1.07e-13 within it: D = 0 and the double root comes first.
    {"first factor accepted", kA1, kB1, kC1, -0x1.8f86c22680c16p+0,
     {0x1.666666666665ep-1, 0x1.666666666665ep-1, -0x1.4cccccccccce9p+0, 0x1.39999999999acp+1}, true},
    {"second factor rejected", kA2, kB2, kC2, -0x1.8f86c22680c17p+0,
     {0x1.4cccccccccd03p+0, -0x1.39999999999bcp+1}, true},
    {"second factor accepted", kA2, kB2, kC2, -0x1.8f86c22680c16p+0,
     {0x1.4cccccccccce9p+0, -0x1.39999999999acp+1, -0x1.666666666665ep-1, -0x1.666666666665ep-1}, true},
    // x^4 + 1.9x^2 + c*x - 3.1: R2 = 3.75e-14 just below eps1 = 3.80e-14
    // takes the vanishing-R term T = 2 sqrt(y^2 - 4d) ...
    // (Ferrari gives 0x1.06666739dd1c4p+0, -0x1.066663f9dd1c4p+0, backward
    // error 2.6e-7: the check repairs it to the roots of the refined factors.)
    {"R2 just below eps1: vanishing R", 0.0, 0x1.e666666666666p+0, 0x1.a310ccf3b376p-21,
     -0x1.8cccccccccccdp+1, {-0x1.0666673ccc66cp+0, 0x1.066663f6edd1bp+0}, true},
    // ... and R2 = 3.82e-14 just above it the T formula, whose R = 2e-7 carries
    // the rounding of y + q: the factors swap and the roots move in the
    // third digit (Ferrari: -0x1.05f554a2a6352p+0, 0x1.05f5515b4c0fep+0,
    // backward error 3e-3), and the repair gives the same roots as below.
    {"R2 just above eps1: T formula", 0.0, 0x1.e666666666666p+0, 0x1.a310ccf3b3761p-21,
     -0x1.8cccccccccccdp+1, {-0x1.0666673ccc66cp+0, 0x1.066663f6edd1bp+0}, true},
    // x^4 - 5x^2 + c*x - 2: the one real resolvent root comes out a little
    // low, and R2 lies a hair below -eps1 (both about -1.0e-13): skipped,
    // and then tried again with R2 = 0 ...
    // (Ferrari: +-0x1.28ae4480d1c58p+1, backward error 1.1e-7, repaired.)
    {"R2 just below minus eps1: retried", 0.0, -5.0, 0x1.7179ad7fd6396p-19, -2.0,
     {-0x1.28ae46835bc5bp+1, 0x1.28ae427e47b92p+1}, true},
    // ... or, one ulp of c later (R2 = -0.995e-13), used at once with
    // S = S0 - |R2| (Ferrari: +-0x1.28ae4480d1c4cp+1, repaired alike).
    {"R2 just above minus eps1: used", 0.0, -5.0, 0x1.7179ad7fd6397p-19, -2.0,
     {-0x1.28ae46835bc5bp+1, 0x1.28ae427e47b92p+1}, true},
    // x^4 - 2.6x^2 + d with d a little above 1.69, (x^2 - 1.3)^2 moved up:
    // the largest resolvent root gives D2 = E2 = -5e-14, both rejected; at the
    // next one R vanishes and u = y^2 - 4d = -1.34e-13 is within
    // eps2 = 1.35e-13, so u counts as 0 and +-sqrt(1.3) come out twice ...
    {"u within minus eps2: double roots", 0.0, -0x1.4cccccccccccdp+1, 0.0, 0x1.b0a3d70a3d839p+0,
     {0x1.23e2896280f16p+0, -0x1.23e2896280f16p+0, -0x1.23e2896280f16p+0, 0x1.23e2896280f16p+0},
     true},
    // ... and one ulp of d later u = -1.38e-13 is below -eps2: that root is
    // skipped too, and the steps end without a root. The stored polynomial's
    // roots are +-1.1402 +- 1.1e-7 i; the perfect-square rule then takes the
    // largest resolvent root's factors, whose discriminants -5e-14 lie within
    // 1e-14 of their terms (about 5.1), as double roots.
    {"u below minus eps2: skipped, then perfect squares", 0.0, -0x1.4cccccccccccdp+1, 0.0,
     0x1.b0a3d70a3d83ap+0,
     {0x1.23e2896280f3cp+0, 0x1.23e2896280f3cp+0, -0x1.23e2896280f3cp+0, -0x1.23e2896280f3cp+0},
     true},
    // x^4 - 7: the biquadratic exit r = sqrt(sqrt(7)), an irrational fourth
    // root whose two roundings give one ulp more than the correctly rounded
    // 7^(1/4) = 0x1.a0675250ee9f2p+0.
    {"biquadratic exit, irrational fourth root", 0.0, 0.0, 0.0, -7.0,
     {0x1.a0675250ee9f3p+0, -0x1.a0675250ee9f3p+0}, false},
    // x^4 + a x^3 + d: the biquadratic exit while |a| is below |d| * 1e-14 ...
    {"biquadratic exit, a below the bound", kTinyBelow, 0.0, 0.0, kTinyD,
     {0x1.0dd9026994159p-123, -0x1.0dd9026994159p-123}, false},
    // ... and at the bound the strict test fails: T = 0, D2 = E2 = 0, both
    // factors rejected, no root; the count shows two real roots missing, and
    // the refined factors give them (the same bits as the exit, in the
    // factors' order).
    {"biquadratic exit, a at the bound", kTinyAt, 0.0, 0.0, kTinyD,
     {-0x1.0dd9026994159p-123, 0x1.0dd9026994159p-123}, false},
    {"biquadratic exit, c below the bound", 0.0, 0.0, -kTinyBelow, kTinyD,
     {0x1.0dd9026994159p-123, -0x1.0dd9026994159p-123}, false},
    {"biquadratic exit, c at the bound", 0.0, 0.0, -kTinyAt, kTinyD,
     {0x1.0dd9026994159p-123, -0x1.0dd9026994159p-123}, false},
};

class QuarticBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(QuarticBoundary, GivesExactBits) {
    const BoundaryCase& k = GetParam();
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(k.dependsOnMath);
    RootVector roots;
    EXPECT_EQ(cmath_solveQuartic(k.a, k.b, k.c, k.d, roots.get()), 0);
    EXPECT_EQ(bits(roots.values()), bits(k.roots))
        << "got " << hexList(roots.values()) << ", expected " << hexList(k.roots);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarticBoundary, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return zul::test::caseName(param_info.param.name); });

}  // namespace
