// cmath_solveQuadratic against exact expected values.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <string>
#include <cmath>
#include <cstdint>
#include <limits>

#include "zulmthv142_x64.h"

namespace {

// Each table row pairs one coefficient triple with the status, roots and count that the solver
// must return, and the parameterized test below turns every row into its own named test. Rows are
// filled by position, with both roots before the count. Where there is no root both slots expect
// +0.0, and a double root stands in both slots with count 1.
struct QuadraticCase {
    const char* name;
    double a, b, c;
    std::int32_t status;
    double root1, root2;
    std::int32_t count;
};

// Expected roots are exact: each is the double the formulas produce, and where
// the true root is representable, it is that root.
const QuadraticCase kCases[] = {
    {"singular", 0, 0, 5, CMATH_E_SINGULAR, 0.0, 0.0, 0},
    {"linear", 0, 2, 4, 0, -2, -2, 1},
    {"two roots, negative b", 1, -3, 2, 0, 2, 1, 2},
    {"two roots, positive b", 1, 3, 2, 0, -1, -2, 2},
    {"negative a: first root smaller", -1, 3, -2, 0, 1, 2, 2},
    {"b = 0 takes the b >= 0 form", 1, 0, -4, 0, 2, -2, 2},
    {"zero root", 1, -2, 0, 0, 2, 0, 2},
    {"no cancellation", 1, 1e8, 1, 0, -1e-08, -1e8, 2},
    {"no real root", 1, 0, 1, 0, 0.0, 0.0, 0},
    {"exact double root", 1, -2, 1, 0, 1, 1, 1},
    {"D within tolerance below 0", 1, 2, 1.000000000000001, 0, -1, -1, 1},
    {"D beyond tolerance", 1, 2, 1.0000000000001, 0, 0.0, 0.0, 0},
};

class QuadraticTable : public ::testing::TestWithParam<QuadraticCase> {};

TEST_P(QuadraticTable, GivesExactRootsCountAndStatus) {
    const QuadraticCase& k = GetParam();
    // No row expects 99, so an output the solver leaves unwritten fails the comparison, even in
    // the singular and no-root rows.
    double r1 = 99.0, r2 = 99.0;
    std::int32_t count = 99;
    EXPECT_EQ(cmath_solveQuadratic(k.a, k.b, k.c, &r1, &r2, &count), k.status);
    EXPECT_EQ(count, k.count);
    // Bit comparison: 0.0 must not come back as -0.0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r1), std::bit_cast<std::uint64_t>(k.root1)) << r1;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r2), std::bit_cast<std::uint64_t>(k.root2)) << r2;
}

INSTANTIATE_TEST_SUITE_P(Documented, QuadraticTable, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) {
                             // Test names may hold only letters, digits and underscores, so "zero
                             // root" becomes "zero_root". Names must also stay unique after this:
                             // two that differ only in punctuation would collide.
                             std::string name = param_info.param.name;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values other than EOF.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(Quadratic, SingularIgnoresConstantTerm) {
    for (double c : {0.0, -0.0, 1.0, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        double r1 = 7, r2 = 7;
        std::int32_t count = 7;
        // The -0.0 for b compares equal to zero, so the equation still counts as singular, even
        // when c is NaN or infinite.
        EXPECT_EQ(cmath_solveQuadratic(0.0, -0.0, c, &r1, &r2, &count), CMATH_E_SINGULAR);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(r1, 0.0);
        EXPECT_EQ(r2, 0.0);
    }
}

TEST(Quadratic, RootsSatisfyTheEquationAcrossMagnitudes) {
    // Well-conditioned roots keep full relative precision at any scale.
    for (double scale : {1e-150, 1e-20, 1.0, 1e20, 1e150}) {
        double r1, r2;
        std::int32_t count;
        // (x - 3 scale)(x + 5 scale) = x^2 + 2 scale x - 15 scale^2
        ASSERT_EQ(cmath_solveQuadratic(1.0, 2 * scale, -15 * scale * scale, &r1, &r2, &count), 0);
        ASSERT_EQ(count, 2);
        // Dividing by the scale makes the tolerance relative: 1e-15 allows about two steps of a
        // double near 3 and one near 5.
        EXPECT_NEAR(r1 / scale, 3.0, 1e-15);
        EXPECT_NEAR(r2 / scale, -5.0, 1e-15);
    }
}

TEST(Quadratic, NonFiniteCoefficientsNeverFailButGiveNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    double r1, r2;
    std::int32_t count;
    EXPECT_EQ(cmath_solveQuadratic(1.0, nan, 1.0, &r1, &r2, &count), 0);
    // A count of 2 does not promise usable roots, so a caller with unchecked coefficients has to
    // test them for NaN.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(std::isnan(r1) && std::isnan(r2));

    EXPECT_EQ(cmath_solveQuadratic(nan, 1.0, 1.0, &r1, &r2, &count), 0);
    EXPECT_EQ(count, 2);
    // One NaN root is enough here, a weaker demand than for a NaN b.
    EXPECT_TRUE(std::isnan(r1) || std::isnan(r2));

    // b = inf: D = inf, s = inf, q = -inf: the roots are c/q = -0.0 and q/a = -inf.
    EXPECT_EQ(cmath_solveQuadratic(1.0, inf, 1.0, &r1, &r2, &count), 0);
    EXPECT_EQ(count, 2);
    // This compares by value, so -0.0 passes, unlike in the table's bit comparison.
    EXPECT_EQ(r1, 0.0);
    EXPECT_EQ(r2, -inf);
}

}  // namespace
