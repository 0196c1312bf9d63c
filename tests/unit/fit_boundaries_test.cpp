// The third-order fit just either side of the condition bound 1e12 that it
// hands to the matrix solve, once for the cubic system (beyond it the fit
// falls back to the parabola) and once for the parabola's (beyond it the
// fallback is refused too). Each pair differs in the last bit of the first
// x; the matrix library's condition estimates are about 0.999997e12 and
// 1.000003e12 for the cubic pair, 0.999993e12 and 1.000011e12 for the
// parabola's. The fits use the four operations only, so the bits hold on
// every platform; both the array and the vector form are checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"
#include "zulstvm142_x64.h"

namespace {

using zul::test::bits;
using zul::test::hexList;

struct BoundaryCase {
    const char* name;
    double x0;       // the points are (x0 + step * (i % distinct), y[i]), i = 0..5
    double step;
    int distinct;
    std::int32_t status;
    std::vector<double> coefficients;  // a3, a2, a1, a0 after the call
};

constexpr double kYs[] = {0.3, -1.1, 2.7, 0.9, -0.4, 1.6};
// What the outputs hold before the call; a refused fit leaves them.
const std::vector<double> kUntouched{4.5, 5.5, 6.5, 7.5};

const BoundaryCase kCases[] = {
    // Six points 0.7 apart from x0 = 42.3: the cubic is solved ...
    {"cubic within the bound", 0x1.523a694b2db95p+5, 0.7, 6, 0,
     {0x1.e683affa50964p-3, -0x1.f8069488ec3fdp+4, 0x1.5c0750a02f9ffp+10, -0x1.4054196ff37dbp+14}},
    // ... and one ulp of x0 later refused: the parabola, with a3 = +0.0.
    {"cubic beyond the bound: parabola", 0x1.523a694b2db96p+5, 0.7, 6, 0,
     {0.0, -0x1.fb859907e7689p-4, 0x1.66077264a46a5p+3, -0x1.f7244ab4a6a4p+7}},
    // Three x values 0.5 apart from x0 = 148.4, each twice: the cubic system
    // is singular, the parabola's is within the bound ...
    {"parabola within the bound", 0x1.28b7e6d6e114cp+7, 0.5, 3, 0,
     {0.0, 0x1.100151422f20ap+3, -0x1.3c2353e2d6e77p+11, 0x1.6f6e07ceb6178p+17}},
    // ... and one ulp of x0 later beyond it: CMATH_E_SINGULAR, nothing written.
    {"parabola beyond the bound: refused", 0x1.28b7e6d6e114dp+7, 0.5, 3, CMATH_E_SINGULAR,
     kUntouched},
};

std::vector<cmath_vect> pointsOf(const BoundaryCase& k) {
    std::vector<cmath_vect> points;
    for (int i = 0; i < 6; ++i) {
        points.push_back(cmath_vect{k.x0 + k.step * (i % k.distinct), kYs[i]});
    }
    return points;
}

class FitBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(FitBoundary, GivesExactBits) {
    const BoundaryCase& k = GetParam();
    const std::vector<cmath_vect> points = pointsOf(k);

    std::vector<double> array = kUntouched;
    EXPECT_EQ(cmath_fitThirdOrderPolynomial(points.data(), 6, &array[0], &array[1], &array[2],
                                            &array[3]),
              k.status);
    EXPECT_EQ(bits(array), bits(k.coefficients))
        << "array form: got " << hexList(array) << ", expected " << hexList(k.coefficients);

    cstd_vector_cmath_vect vector{};
    ASSERT_EQ(cstd_vector_cmath_vect_constructFromArray(&vector, points.data(), 6), 0);
    std::vector<double> fromVector = kUntouched;
    EXPECT_EQ(cmath_fitThirdOrderPolynomialVector(&vector, &fromVector[0], &fromVector[1],
                                                  &fromVector[2], &fromVector[3]),
              k.status);
    (void)cstd_vector_cmath_vect_destruct(&vector);
    EXPECT_EQ(bits(fromVector), bits(k.coefficients))
        << "vector form: got " << hexList(fromVector) << ", expected " << hexList(k.coefficients);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitBoundary, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return zul::test::caseName(param_info.param.name); });

}  // namespace
