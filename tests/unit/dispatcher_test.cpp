// cmath_solveMaxDegreeQuartic: which solver a polynomial goes to, with which
// coefficients, and what the vector holds afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::RootVector;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Starts from a vector that holds other values, so every case also checks
// that they are replaced.
std::vector<double> dispatch(double a, double b, double c, double d, double e) {
    RootVector roots({8, 8, 8, 8, 8, 8, 8});
    EXPECT_EQ(cmath_solveMaxDegreeQuartic(a, b, c, d, e, roots.get()), 0);
    return roots.values();
}

std::vector<double> quartic(double a, double b, double c, double d) {
    RootVector roots;
    EXPECT_EQ(cmath_solveQuartic(a, b, c, d, roots.get()), 0);
    return roots.values();
}

std::vector<double> cubic(double a, double b, double c) {
    RootVector roots;
    EXPECT_EQ(cmath_solveCubic(a, b, c, roots.get()), 0);
    return roots.values();
}

struct DispatchCase {
    const char* name;
    double a, b, c, d, e;
    std::vector<double> roots;  // bit for bit
};

class Dispatcher : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatcher, GivesExactlyTheseRoots) {
    const DispatchCase& k = GetParam();
    EXPECT_EQ(bits(dispatch(k.a, k.b, k.c, k.d, k.e)), bits(k.roots));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Dispatcher,
    ::testing::Values(
        DispatchCase{"AllZero", 0, 0, 0, 0, 0, {}},
        DispatchCase{"Constant", 0, 0, 0, 0, 5, {}},
        DispatchCase{"Linear", 0, 0, 0, 2, 4, {-2}},
        DispatchCase{"QuadraticTwoRoots", 0, 0, 1, -3, 2, {2, 1}},
        DispatchCase{"QuadraticDoubleRoot", 0, 0, 1, -2, 1, {1, 1}},
        DispatchCase{"QuadraticNoRealRoot", 0, 0, 1, 0, 1, {}},
        // s = 3e-12 and |a| is not greater: the quadratic.
        DispatchCase{"NegligibleQuartic", 3e-12, 0, 1, -3, 2, {2, 1}},
        // |a| equal to s counts as negligible too.
        DispatchCase{"QuarticEqualToTheScale", 1e-12, 0, 1, -3, 2, {2, 1}},
        DispatchCase{"NegligibleCubic", 0, 2e-12, 1, -3, 2, {2, 1}},
        // The quadratic solver gets c, d, e undivided: roots in its order.
        DispatchCase{"QuadraticUndivided", 0, 0, 2, -6, 4, {2, 1}},
        DispatchCase{"QuadraticNegativeLeading", 0, 0, -1, 3, -2, {1, 2}},
        // Negligible next to the largest, however small the largest.
        DispatchCase{"TinyLinear", 0, 0, 0, 1e-300, -3e-300, {3}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The higher degrees hand the coefficients over divided by the leading one.
TEST(Dispatcher, QuarticAndCubicGetTheDividedCoefficients) {
    // a = 2, b = -10: the quartic receives -5, 0, 0, 0.
    EXPECT_EQ(bits(dispatch(2, -10, 0, 0, 0)), bits(quartic(-5, 0, 0, 0)));
    // The typical request, (x - 1)(x - 2)(x - 3)(x - 4): 4, 3, 1, 2.
    const std::vector<double> typical = dispatch(1, -10, 35, -50, 24);
    EXPECT_EQ(bits(typical), bits(quartic(-10, 35, -50, 24)));
    ASSERT_EQ(typical.size(), 4u);
    const double order[] = {4, 3, 1, 2};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(typical[i], order[i], 1e-14);
    // 2(x - 1)(x - 2)(x - 3): the cubic receives -6, 11, -6.
    EXPECT_EQ(bits(dispatch(0, 2, -12, 22, -12)), bits(cubic(-6, 11, -6)));
    EXPECT_EQ(bits(dispatch(0, -3, 0, 9, -6)), bits(cubic(-0.0, -3, 2)));
    // A cubic whose leading coefficient is just above the scale.
    EXPECT_EQ(bits(dispatch(0, 3.0000000000000004e-12, 1, -3, 2)),
              bits(cubic(1 / 3.0000000000000004e-12, -3 / 3.0000000000000004e-12,
                         2 / 3.0000000000000004e-12)));
}

// The branch depends only on the ratios to the largest magnitude.
TEST(Dispatcher, HugeAndTinyPolynomialsAreSolvedLikeTheirScaledForms) {
    for (double s : {1e-300, 1e-150, 1e150, 1e290}) {
        const std::vector<double> got = dispatch(s, -10 * s, 35 * s, -50 * s, 24 * s);
        EXPECT_EQ(bits(got), bits(quartic((-10 * s) / s, (35 * s) / s, (-50 * s) / s, (24 * s) / s)))
            << s;
        ASSERT_EQ(got.size(), 4u) << s;
        EXPECT_NEAR(got[0], 4, 1e-13) << s;
    }
    // Linear, far below and far above 1.
    EXPECT_EQ(dispatch(0, 0, 0, 1e300, 2e300), (std::vector<double>{-2}));
    EXPECT_EQ(dispatch(0, 0, 0, 4e-310, -8e-310), (std::vector<double>{2}));
}

// An infinite coefficient makes the scale infinite: nothing exceeds it, no
// root. A NaN magnitude is never greater than the scale, so a NaN leading
// coefficient counts as negligible and the rest is solved.
TEST(Dispatcher, NonFiniteCoefficients) {
    EXPECT_TRUE(dispatch(kInf, 1, 1, 1, 1).empty());
    EXPECT_TRUE(dispatch(0, 0, 1, -3, -kInf).empty());
    EXPECT_TRUE(dispatch(kNaN, kNaN, kNaN, kNaN, kNaN).empty());
    EXPECT_EQ(dispatch(kNaN, kNaN, 1, -3, 2), (std::vector<double>{2, 1}));
    EXPECT_EQ(dispatch(kNaN, 0, 0, 2, 4), (std::vector<double>{-2}));
    // A NaN below the leading coefficient flows into the solver it goes to.
    const std::vector<double> quadratic = dispatch(0, 0, 1, kNaN, 2);
    ASSERT_EQ(quadratic.size(), 2u);
    EXPECT_TRUE(std::isnan(quadratic[0]) && std::isnan(quadratic[1]));
    EXPECT_EQ(bits(dispatch(1, 0, 0, 0, kNaN)), bits(quartic(0, 0, 0, kNaN)));
}

}  // namespace
