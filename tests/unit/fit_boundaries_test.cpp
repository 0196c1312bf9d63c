// The third-order fit just either side of the condition bound 1e12 that it
// hands to the matrix solve, once for the cubic system and once for the
// parabola's. Each pair differs in the last bit of the first x; the matrix
// library's condition estimates are about 0.999997e12 and 1.000003e12 for
// the cubic pair, 0.999993e12 and 1.000011e12 for the parabola's. Beyond
// the bound the solve refuses its system; within it the written fit is
// compared with the repaired one (its estimate is far above the cheap
// test's 50) and found unsound. So on both sides the result is the repaired
// fit, the cubic for six distinct x and the parabola (a3 = +0.0) for three,
// and the bound no longer shows but in the last bits of the points. Before
// the repair the cubic beyond the bound became the parabola, and the
// parabola beyond its bound CMATH_E_SINGULAR. The fits use the four
// operations only, so the bits hold on every platform; both the array and
// the vector form are checked.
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
// What the outputs hold before the call.
const std::vector<double> kUntouched{4.5, 5.5, 6.5, 7.5};

const BoundaryCase kCases[] = {
    // Six points 0.7 apart from x0 = 42.3: the cubic, within the bound ...
    {"cubic within the bound", 0x1.523a694b2db95p+5, 0.7, 6, 0,
     {0x1.e68369f471ffbp-3, -0x1.f8064c45abbcp+4, 0x1.5c071eee48c07p+10, -0x1.4053ebe3d0eebp+14}},
    // ... and one ulp of x0 later, beyond it.
    {"cubic beyond the bound", 0x1.523a694b2db96p+5, 0.7, 6, 0,
     {0x1.e68369f471ffbp-3, -0x1.f8064c45abbc2p+4, 0x1.5c071eee48c0ap+10, -0x1.4053ebe3d0eeep+14}},
    // Three x values 0.5 apart from x0 = 148.4, each twice: the cubic system
    // is singular, the parabola's within the bound ...
    {"parabola within the bound", 0x1.28b7e6d6e114cp+7, 0.5, 3, 0,
     {0.0, 0x1.0ffffffffffffp+3, -0x1.3c21cbaab58c6p+11, 0x1.6f6c3faca134ap+17}},
    // ... and one ulp of x0 later beyond it.
    {"parabola beyond the bound", 0x1.28b7e6d6e114dp+7, 0.5, 3, 0,
     {0.0, 0x1.0ffffffffffffp+3, -0x1.3c21cbaab58c8p+11, 0x1.6f6c3faca134cp+17}},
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
