// cmath_solveCubic just either side of its classification: D against
// +-tol with tol = |R^2 + Q^3| * 1e-14. The cubic x^3 - 1.3x^2 + 0.37x + c
// has a double root near x = 0.1795 for c near -0.0303; one ulp of c moves D
// across each bound. The expected bits were taken on the math runtime named
// in exact_bits.hpp (the values go through pow, acos and cos).
#include <gtest/gtest.h>

#include <vector>

#include "unit/exact_bits.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::hexList;
using zul::test::RootVector;

constexpr double kA = -0x1.4cccccccccccdp+0;  // -1.3
constexpr double kB = 0x1.7ae147ae147aep-2;   // 0.37

struct BoundaryCase {
    const char* name;
    double c;
    std::vector<double> roots;
};

const BoundaryCase kCases[] = {
    // D just below -tol: one real root, Cardano.
    {"one real root below minus tol", -0x1.f0a2a0104e74bp-6, {0x1.e1d181eba8aecp-1}},
    // One ulp up, D within -tol: the repeated-root form, simple root first and
    // the double root twice.
    {"repeated root above minus tol", -0x1.f0a2a0104e74ap-6,
     {0x1.e1d181eba8af7p-1, 0x1.6f902f5be1d46p-3, 0x1.6f902f5be1d46p-3}},
    // The other side of the double root: D just within +tol, still repeated.
    {"repeated root below plus tol", -0x1.f0a2a0104e68fp-6,
     {0x1.e1d181eba8ad9p-1, 0x1.6f902f5be1d82p-3, 0x1.6f902f5be1d82p-3}},
    // One ulp up, D just above +tol: three distinct roots, smallest, largest,
    // middle.
    {"three distinct roots above plus tol", -0x1.f0a2a0104e68ep-6,
     {0x1.6f902c8c1bc42p-3, 0x1.e1d181eba8ae2p-1, 0x1.6f90322ba7e9cp-3}},
};

class CubicBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(CubicBoundary, GivesExactBits) {
    ZUL_SKIP_IF_OTHER_MATH_RUNTIME(true);
    const BoundaryCase& k = GetParam();
    RootVector roots;
    EXPECT_EQ(cmath_solveCubic(kA, kB, k.c, roots.get()), 0);
    EXPECT_EQ(bits(roots.values()), bits(k.roots))
        << "got " << hexList(roots.values()) << ", expected " << hexList(k.roots);
}

INSTANTIATE_TEST_SUITE_P(Cases, CubicBoundary, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return zul::test::caseName(param_info.param.name); });

}  // namespace
