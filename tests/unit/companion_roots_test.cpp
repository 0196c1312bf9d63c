// cmath_solvePolynomialNumerically: the edge cases of the companion-matrix
// root finder, the dropped zero leading coefficients, non-finite and large
// inputs. Accuracy on many polynomials is in companion_accuracy_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "root_vector.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Vector = zul::test::RootVector;

struct Solved {
    std::int32_t status;
    std::vector<double> roots;  // in the order delivered
};

// Solves with an output vector that held something before, so that every
// case also shows that the former contents are replaced.
Solved solve(const std::vector<double>& coefficients) {
    Vector input(coefficients);
    Vector roots({42.0, -42.0, 7.0});
    Solved out;
    out.status = cmath_solvePolynomialNumerically(input.get(), roots.get());
    out.roots = roots.values();
    return out;
}

std::vector<double> sorted(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values;
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct EdgeCase {
    const char* name;
    std::vector<double> coefficients;  // c0 first
    std::int32_t status;
    std::vector<double> roots;  // sorted
    double tolerance;           // absolute, per root; 0 means bit-exact
};

const EdgeCase kEdgeCases[] = {
    {"no coefficient", {}, 0, {}, 0},
    {"constant", {5.0}, 0, {}, 0},
    {"linear 2 + 3x", {2.0, 3.0}, 0, {-2.0 / 3.0}, 0},
    {"linear with zero constant", {0.0, 4.0}, 0, {-0.0}, 0},
    // s = 2 and the last column (1, -0): the eigenvalues +-1 scale to +-2.
    {"x^2 - 4", {-4.0, 0.0, 1.0}, 0, {-2.0, 2.0}, 1e-15},
    {"(x-1)(x-2)(x-3)", {-6.0, 11.0, -6.0, 1.0}, 0, {1.0, 2.0, 3.0}, 1e-14},
    // Only the leading coefficient takes part in the scale: s = 1, and the
    // matrix is the shift with eigenvalues 0, 0.
    {"x^2", {0.0, 0.0, 1.0}, 0, {0.0, 0.0}, 1e-300},
    // The zero leading coefficient is dropped; x^3 = 1e6 has one real root,
    // s ~ 100 times the real cube root of unity.
    {"x^3 - 1e6 with zero lead", {-1000000.0, 0.0, 0.0, 1.0, 0.0}, 0, {100.0}, 1e-12},
    {"all zeros", {0.0, 0.0, 0.0}, 0, {}, 0},
    {"one zero", {0.0}, 0, {}, 0},
    {"only c0 non-zero", {5.0, 0.0, 0.0, -0.0}, 0, {}, 0},
    {"negative zero lead dropped", {2.0, 3.0, -0.0}, 0, {-2.0 / 3.0}, 0},
    {"mixed zero leads dropped", {-4.0, 0.0, 1.0, 0.0, -0.0, 0.0}, 0, {-2.0, 2.0}, 1e-15},
    // A NaN is not zero, so it is not dropped: the matrix is not finite and
    // the eigenvalue call refuses it.
    {"NaN lead", {1.0, 2.0, kNaN}, CMATH_NMMATRIX_E_NONFINITE, {}, 0},
    {"NaN lead under zero leads", {1.0, 2.0, kNaN, 0.0}, CMATH_NMMATRIX_E_NONFINITE, {}, 0},
    {"NaN constant", {kNaN, 2.0, 1.0}, CMATH_NMMATRIX_E_NONFINITE, {}, 0},
    {"inf beside non-zero", {1.0, kInf, 1.0}, CMATH_NMMATRIX_E_NONFINITE, {}, 0},
    {"-inf lead", {1.0, 0.0, -kInf}, CMATH_NMMATRIX_E_NONFINITE, {}, 0},
    // An infinite leading coefficient alone: s = 1 and the column is -0/inf.
    {"inf lead alone", {0.0, 0.0, kInf}, 0, {0.0, 0.0}, 1e-300},
};

class CompanionEdgeCases : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(CompanionEdgeCases, GiveTheRootsAndStatus) {
    const EdgeCase& k = GetParam();
    const Solved got = solve(k.coefficients);
    EXPECT_EQ(got.status, k.status);
    const std::vector<double> roots = sorted(got.roots);
    ASSERT_EQ(roots.size(), k.roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (k.tolerance == 0) {
            EXPECT_EQ(bits(roots[i]), bits(k.roots[i])) << roots[i] << " vs " << k.roots[i];
        } else {
            EXPECT_NEAR(roots[i], k.roots[i], k.tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Companion, CompanionEdgeCases, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& param_info) {
                             std::string name = param_info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(Companion, DegreeOneWithNonFiniteCoefficientsAppendsTheQuotient) {
    // No matrix on this path: the quotient is appended as it comes out.
    const Solved nanLead = solve({2.0, kNaN});
    EXPECT_EQ(nanLead.status, 0);
    ASSERT_EQ(nanLead.roots.size(), 1u);
    EXPECT_TRUE(std::isnan(nanLead.roots[0]));

    const Solved infConstant = solve({kInf, 2.0});
    EXPECT_EQ(infConstant.status, 0);
    EXPECT_EQ(infConstant.roots, std::vector<double>{-kInf});
}

// Dropping a long run of zero leading coefficients costs one copy and two
// levels of calls, not one per zero: a vector padded with 100,000 zeros
// solves like the unpadded one, bit for bit, and quickly.
TEST(Companion, ManyTrailingZerosAreDroppedAtOnce) {
    const std::vector<double> cubic = {-6.0, 11.0, -6.0, 1.0};
    std::vector<double> padded = cubic;
    padded.resize(cubic.size() + 100000, 0.0);
    padded[padded.size() / 2] = -0.0;

    const Solved plain = solve(cubic);
    const auto start = std::chrono::steady_clock::now();
    const Solved got = solve(padded);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(got.status, 0);
    ASSERT_EQ(got.roots.size(), 3u);
    ASSERT_EQ(plain.roots.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bits(got.roots[i]), bits(plain.roots[i]));
    }
    const std::vector<double> roots = sorted(got.roots);
    EXPECT_NEAR(roots[0], 1.0, 1e-14);
    EXPECT_NEAR(roots[1], 2.0, 1e-14);
    EXPECT_NEAR(roots[2], 3.0, 1e-14);
    // Not a timing assertion: a quadratic cost would take minutes, so this
    // only catches a return of the one-zero-per-level recursion.
    EXPECT_LT(seconds, 60.0);
}

TEST(Companion, AVectorOfManyZerosGivesNoRoot) {
    const Solved got = solve(std::vector<double>(100001, 0.0));
    EXPECT_EQ(got.status, 0);
    EXPECT_TRUE(got.roots.empty());
}

// The roots are the matrix's eigenvalues times s, so they keep full relative
// accuracy far from 1 in either direction.
TEST(Companion, ScaleFollowsTheMagnitudeOfTheRoots) {
    for (double scale : {1e-100, 1e-10, 1.0, 1e10, 1e100}) {
        // (x - scale)(x - 2 scale)(x - 3 scale)
        const Solved got = solve({-6.0 * scale * scale * scale, 11.0 * scale * scale,
                                  -6.0 * scale, 1.0});
        ASSERT_EQ(got.status, 0);
        const std::vector<double> roots = sorted(got.roots);
        ASSERT_EQ(roots.size(), 3u) << scale;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(roots[static_cast<std::size_t>(i)] / scale, i + 1.0, 1e-13) << scale;
        }
    }
}

// One huge coefficient among ordinary ones: the scaled companion matrix's
// last column spreads over 1e17, where the balanced dense iteration loses
// the small roots to zeros (it gave 0, 0, 0 beside the large root, each with
// a backward error of 1). 5 x^4 - 3.56e16 x^3 - 2 x^2 + 4 has the real roots
// 4.8254127033806e-06 and 7.120108265370865e15 and a complex pair; the
// Newton step that such a matrix gets, or the structured iteration, finds
// both real ones.
TEST(Companion, AHugeCoefficientBesideOrdinaryOnesKeepsTheSmallRoots) {
    const Solved got = solve({4.0, 0.0, -2.0, -0x1.f9ea03ce6522dp+54, 5.0});
    ASSERT_EQ(got.status, 0);
    const std::vector<double> roots = sorted(got.roots);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_NEAR(roots[0] / 4.825412703380628e-06, 1.0, 1e-14);
    EXPECT_NEAR(roots[1] / 7120108265370865.0, 1.0, 1e-15);
}

// Complex roots are not reported: x^2 + 1 has none that are real, and
// (x - 2)(x^2 + 1) keeps only 2.
TEST(Companion, ComplexRootsAreLeftOut) {
    const Solved none = solve({1.0, 0.0, 1.0});
    EXPECT_EQ(none.status, 0);
    EXPECT_TRUE(none.roots.empty());

    const Solved one = solve({-2.0, 1.0, -2.0, 1.0});
    EXPECT_EQ(one.status, 0);
    ASSERT_EQ(one.roots.size(), 1u);
    EXPECT_NEAR(one.roots[0], 2.0, 1e-14);
}

// A 2000-coefficient polynomial finishes and gives its real roots: the
// roots of x^1999 - 1 are the 1999th roots of unity, of which 1 is the only
// real one; everything else must be refused as not real.
TEST(Companion, LargeDegreeFinishes) {
    std::vector<double> coefficients(2000, 0.0);
    coefficients[0] = -1.0;
    coefficients[1999] = 1.0;
    const Solved got = solve(coefficients);
    ASSERT_EQ(got.status, 0);
    ASSERT_EQ(got.roots.size(), 1u);
    EXPECT_NEAR(got.roots[0], 1.0, 1e-12);
}

// Every finite input gives either real roots or a refusal, and a call with
// a NaN or an infinity anywhere never leaves half-scaled values behind.
TEST(Companion, NonFiniteCoefficientsAnywhereAreRefused) {
    for (double bad : {kNaN, kInf, -kInf}) {
        for (std::size_t at = 0; at < 5; ++at) {
            std::vector<double> coefficients = {-24.0, 50.0, -35.0, 10.0, -1.0};
            coefficients[at] = bad;
            const Solved got = solve(coefficients);
            EXPECT_EQ(got.status, CMATH_NMMATRIX_E_NONFINITE) << bad << " at " << at;
            EXPECT_TRUE(got.roots.empty());
        }
    }
}

// The input is only read.
TEST(Companion, LeavesTheCoefficientsAlone) {
    const std::vector<double> coefficients = {-6.0, 11.0, -6.0, 1.0, 0.0, 0.0};
    Vector input(coefficients);
    Vector roots;
    ASSERT_EQ(cmath_solvePolynomialNumerically(input.get(), roots.get()), 0);
    const std::vector<double> after = input.values();
    ASSERT_EQ(after.size(), coefficients.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(bits(after[i]), bits(coefficients[i]));
    }
}

}  // namespace

// Tiny real roots beside huge coefficients, at any degree: the eigenvalues
// are backward stable only in the norm of the column, so roots far below
// its size come back as 0 or as garbage, and the repair from the circles of
// the Newton polygon must find them (its starting points must not come in
// exact conjugate pairs, which can only reach two real roots by meeting on
// the axis, nor meet from edge to edge). Every real root, at
// its exact value (rounded) to within a few units in the last place; found
// by fuzzing and by a random search over hostile coefficients.
TEST(CompanionRoots, TinyRootsBesideHugeCoefficientsAreFoundAtAnyDegree) {
    struct Case {
        std::vector<double> coefficients;
        std::vector<double> exact;  // the real roots, ascending
    };
    const std::vector<Case> cases = {
        {{-7.0, -0.0, 0x1.0c0a0c0a0c0ap+167, -7.0, 8.0},
         {-1.8904498931300725e-25, 1.8904498931300725e-25}},
        {{1e-50, 8, 1, -1e50, 0.5, -7, 0.5, 8},
         {-1880301546543.2124, -2.82842712474619e-25, -1.25e-51, 2.82842712474619e-25,
          1880301546543.1812}},
        {{8, -7, -1e50, -1e50, -7, 1e50, 3e30, -1e20, 3e30, -1e-30},
         {-3218297.9486852256, -2.82842712474619e-25, 2.82842712474619e-25, 1.324717957244746,
          2.9999999999999995e+60}},
        {{-7, -1e-30, 2e50, 1e-50, 8, 1e20, -7, 1e50, -1e50, -1, -7, 1, 3e30, 1, -1e-30, 8, -1e50},
         {-0.9502168845449245, -1.8708286933869706e-25, 1.8708286933869706e-25,
          1.0484214369137435}},
        {{2, -1, -1e20, -1e20, 3e30, 2e50, 1e20, -1e50, 1e-50, 1e-50},
         {-1e50, -1.4142135623730951, -9.010766559003325e-11, 1.4142135623730951, 1e50}},
        // Two edges of the Newton polygon of about the same radius, six and
        // eight points: their starting points must not meet (they did, and
        // 23 of the 24 values came back as 0).
        {{2, -7, 1e-60, 1e50, 2, 8, 2, 1e60, -1e50, -1, 3e30, 1e10, 1e-50, 1e60, -7, 1e20, 1e-50,
          1e-50, 0, 8, 1e60, 1e60, 1e50, 1e50, 1e10},
         {-1e40, -2.7144176165949067e-17}},
    };
    for (const Case& c : cases) {
        const Solved got = solve(c.coefficients);
        EXPECT_EQ(got.status, 0);
        std::vector<double> roots = got.roots;
        std::sort(roots.begin(), roots.end());
        ASSERT_EQ(roots.size(), c.exact.size()) << "degree " << c.coefficients.size() - 1;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            EXPECT_NEAR(roots[i], c.exact[i], 1e-14 * std::fabs(c.exact[i]))
                << "degree " << c.coefficients.size() - 1;
        }
    }
}

// A root beyond the range of double (possible only with coefficients far
// outside the guarantee's range) comes back as the infinity it rounds to,
// beside the others; the degree-four repair's isolation meets a subnormal
// leading coefficient there (its derivative once underflowed to a zero
// leading coefficient: found by fuzzing under the sanitizers).
TEST(CompanionRoots, RootBeyondTheRangeIsInfinite) {
    const Solved got = solve({2.0, 1.17e50, 0.0, -9.0, 0x1p-1074});
    EXPECT_EQ(got.status, 0);
    std::vector<double> roots = got.roots;
    std::sort(roots.begin(), roots.end());
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_NEAR(roots[0], -3.6055512754639889e+24, 1e-14 * 3.6055512754639889e+24);
    EXPECT_NEAR(roots[1], -1.7094017094017094e-50, 1e-14 * 1.7094017094017094e-50);
    EXPECT_NEAR(roots[2], 3.6055512754639889e+24, 1e-14 * 3.6055512754639889e+24);
    EXPECT_EQ(roots[3], std::numeric_limits<double>::infinity());
}

// A close complex pair counted as real by the eigenvalue call's rule keeps
// its values (the real roots by isolation, the finder's repair for degree
// four or less, find fewer).
TEST(CompanionRoots, CloseComplexPairStaysAsTheEigenvalueCallCountsIt) {
    const Solved close = solve({1.0 + 1e-12, -2.0, 1.0});
    EXPECT_EQ(close.status, 0);
    ASSERT_EQ(close.roots.size(), 2u);
    EXPECT_NEAR(close.roots[0], 1.0, 1e-5);
    EXPECT_NEAR(close.roots[1], 1.0, 1e-5);
}
