// cmath_solveMaxDegreeQuartic at its negligibility scale s = 1e-12 times the
// largest magnitude: a leading coefficient of magnitude exactly s counts as
// negligible, one ulp more does not. Each pair differs in the last bit of
// that coefficient; the lower coefficients are those of
// 1.7x^2 - 3.9x + 2.1, so s = 3.9e-12 (2.1e-12 for the linear pair).
//
// Just above the scale the higher-degree solver meets coefficients of about
// 1e12 after the division: its roots next to the small ones carry only a few
// digits (the cubic even reports the pair 1.43, 0.86 as one double root
// 1.147), which is what its formulas and tolerances give there. The
// quadratic and linear results hold on every platform; the quartic and cubic
// ones were taken on the math runtime named in exact_bits.hpp.
#include <gtest/gtest.h>

#include <vector>

#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::hexList;
using zul::test::RootVector;

constexpr double kScale = 0x1.12702778cc437p-38;        // 3.9 * 1e-12
constexpr double kAboveScale = 0x1.12702778cc438p-38;   // one ulp more
constexpr double kLinearScale = 0x1.278c7947035c5p-39;  // 2.1 * 1e-12
constexpr double kAboveLinearScale = 0x1.278c7947035c6p-39;

struct BoundaryCase {
    const char* name;
    double a, b, c, d, e;
    std::vector<double> roots;
    bool dependsOnMath;
};

// The quadratic's two roots, (3.9 +- sqrt(0.93)) / 3.4.
const std::vector<double> kQuadraticRoots{0x1.6e42114a21f5ap+0, 0x1.ba12740252ab6p-1};

const BoundaryCase kCases[] = {
    {"a at the scale: quadratic", -kScale, 0, 1.7, -3.9, 2.1, kQuadraticRoots, false},
    {"a above the scale: quartic", -kAboveScale, 0, 1.7, -3.9, 2.1,
     // (Ferrari's 0x1.6e421c8f4p+0 and 0x1.ba125d78p-1 have backward errors
     // near 1e-8: the quartic's check repairs them.)
     {-0x1.42604e0ae5d46p+19, 0x1.ba1274024dba4p-1, 0x1.426004a17c6bp+19, 0x1.6e42114a3496cp+0},
     true},
    {"b at the scale: quadratic", 0, -kScale, 1.7, -3.9, 2.1, kQuadraticRoots, false},
    // The closed form's repeated-root verdict (a false double root 1.147)
    // fails the check; repaired: the small roots 0.8635 and 1.4306 beside
    // the large one, smallest, largest, middle.
    {"b above the scale: cubic", 0, -kAboveScale, 1.7, -3.9, 2.1,
     {0x1.ba1274024cf21p-1, 0x1.95f60c1bdc911p+38, 0x1.6e42114a2efb1p+0}, true},
    {"c at the scale: linear", 0, 0, kScale, -3.9, 2.1, {0x1.13b13b13b13b2p-1}, false},
    {"c above the scale: quadratic", 0, 0, kAboveScale, -3.9, 2.1,
     {0x1.d1a94a1ffeec3p+39, 0x1.13b13b13b1de5p-1}, false},
    {"d at the scale: constant", 0, 0, 0, kLinearScale, 2.1, {}, false},
    {"d above the scale: linear", 0, 0, 0, kAboveLinearScale, 2.1, {-0x1.d1a94a1ffffffp+39}, false},
};

class DispatcherBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(DispatcherBoundary, GivesExactBits) {
    const BoundaryCase& k = GetParam();
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(k.dependsOnMath);
    RootVector roots({7.0, 7.0, 7.0, 7.0, 7.0});
    EXPECT_EQ(cmath_solveMaxDegreeQuartic(k.a, k.b, k.c, k.d, k.e, roots.get()), 0);
    EXPECT_EQ(bits(roots.values()), bits(k.roots))
        << "got " << hexList(roots.values()) << ", expected " << hexList(k.roots);
}

INSTANTIATE_TEST_SUITE_P(Cases, DispatcherBoundary, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return zul::test::caseName(param_info.param.name); });

}  // namespace
