// cmath_nmmatrix_eigenvalues: statuses, the two output layouts, companion
// matrices of polynomials with simple, double and higher-multiplicity roots,
// general matrices, extreme magnitudes, size, and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "matrix_fixtures.hpp"
#include "zulmthc142_x64.h"

namespace {

using zulmthc_test::fillCompanion;
using zulmthc_test::Matrix;
using zulmthc_test::polynomialWithRoots;
using zulmthc_test::sorted;
using zulmthc_test::Vector;
using Rows = std::vector<std::vector<double>>;

// Drives the C entry point cmath_nmmatrix_eigenvalues through matrix and vector handles and checks
// both the status and what lands in the two output vectors. Small helpers build a matrix from rows
// or from polynomial coefficients, make the call and copy the outputs into plain lists, so that a
// test can compare numbers with no handles of its own. What the two lists mean depends on the
// option passed, and they are worth reading once the status is known to be OK. Lists of real
// eigenvalues are mostly sorted before a comparison, while complex ones are compared in the order
// they were written.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The first vector takes the real eigenvalues, the second the complex ones as consecutive (real,
// imaginary) numbers. The two lengths therefore vary with the matrix: x^2 + 1 gives {} and {0, 1,
// 0, -1}.
constexpr int32_t kSplit = CMATH_NMMATRIX_EIGEN_REAL_SPLIT;
// Both vectors have one element per eigenvalue, and index k in the first (real part) and the
// second (imaginary part) belong together.
constexpr int32_t kParts = CMATH_NMMATRIX_EIGEN_REAL_IMAG;

// The status of one call with copies of both output vectors. The copies are taken whatever the
// status is, so a test has to assert the status before it trusts the lists.
struct Lists {
    int32_t status;
    std::vector<double> first;
    std::vector<double> second;
};

Lists eigenvalues(cmath_nmmatrix* m, int32_t option = kSplit) {
    Vector first;
    Vector second;
    // The call runs while the status is being initialised, with both lists still empty; the
    // outputs are copied afterwards, because before the call they hold no result.
    Lists l{cmath_nmmatrix_eigenvalues(m, option, first.get(), second.get()), {}, {}};
    l.first = first.values();
    l.second = second.values();
    return l;
}

Lists ofRows(const Rows& rows, int32_t option = kSplit) {
    Matrix m(rows);
    return eigenvalues(m.get(), option);
}

// Coefficients run from the constant term up to the leading one: {-10, 1, 0, 1} is x^3 + x - 10. A
// list of n + 1 coefficients gives n eigenvalues, the roots of the polynomial.
Lists ofPolynomial(const std::vector<double>& c, int32_t option = kSplit) {
    Matrix m;
    fillCompanion(m.get(), c);
    return eigenvalues(m.get(), option);
}

// Compares element by element with an absolute tolerance, so order matters and callers sort where
// they don't mean to test it.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                double tolerance) {
    // Keeps the loop from indexing past the shorter list. A failed ASSERT returns from this helper
    // alone; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
    }
}

// ---------------------------------------------------------------- statuses

TEST(Eigenvalues, BadArgumentsAreRefusedAndLeaveTheVectorsAlone) {
    Matrix square(Rows{{1, 2}, {3, 4}});
    Matrix wide(Rows{{1, 2, 3}, {4, 5, 6}});
    Matrix nan(Rows{{1, kNaN}, {0, 1}});
    Matrix inf(Rows{{1, 0}, {-kInf, 1}});
    Matrix nanAlone(Rows{{kNaN}});
    // Companion form but for the one element: in the last column (at its
    // top and on the diagonal) or where the structure wants a 1.
    Matrix companionNaN(Rows{{0, 0, kNaN}, {1, 0, 2}, {0, 1, 3}});
    Matrix companionInf(Rows{{0, 0, 1}, {1, 0, 2}, {0, 1, -kInf}});
    Matrix structureNaN(Rows{{0, 0, 1}, {kNaN, 0, 2}, {0, 1, 3}});
    // Recognisable contents of different lengths, so that clearing, resizing or overwriting either
    // vector shows up after a refused call.
    Vector first({7, 8});
    Vector second({9});
    struct Case {
        cmath_nmmatrix* m;
        int32_t option;
        cstd_vectord* first;
        cstd_vectord* second;
        int32_t status;
    };
    // Every row has a single fault, so the table fixes which status belongs to which fault but not
    // which one wins when several coincide.
    const Case cases[] = {
        {nullptr, kSplit, first.get(), second.get(), CMATH_NMMATRIX_E_NULL},
        {square.get(), kSplit, nullptr, second.get(), CMATH_NMMATRIX_E_NULL},
        {square.get(), kSplit, first.get(), nullptr, CMATH_NMMATRIX_E_NULL},
        {square.get(), kSplit, first.get(), first.get(), CMATH_NMMATRIX_E_ALIAS},
        {square.get(), 2, first.get(), second.get(), CMATH_NMMATRIX_E_INVALID_OPTION},
        {square.get(), -1, first.get(), second.get(), CMATH_NMMATRIX_E_INVALID_OPTION},
        {wide.get(), kSplit, first.get(), second.get(), CMATH_NMMATRIX_E_SHAPE},
        {nan.get(), kSplit, first.get(), second.get(), CMATH_NMMATRIX_E_NONFINITE},
        {inf.get(), kParts, first.get(), second.get(), CMATH_NMMATRIX_E_NONFINITE},
        {nanAlone.get(), kSplit, first.get(), second.get(), CMATH_NMMATRIX_E_NONFINITE},
        {companionNaN.get(), kSplit, first.get(), second.get(), CMATH_NMMATRIX_E_NONFINITE},
        {companionInf.get(), kParts, first.get(), second.get(), CMATH_NMMATRIX_E_NONFINITE},
        {structureNaN.get(), kSplit, first.get(), second.get(), CMATH_NMMATRIX_E_NONFINITE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cmath_nmmatrix_eigenvalues(c.m, c.option, c.first, c.second), c.status);
        EXPECT_EQ(first.values(), (std::vector<double>{7, 8}));
        EXPECT_EQ(second.values(), (std::vector<double>{9}));
    }
}

TEST(Eigenvalues, AnEmptyMatrixEmptiesBothVectors) {
    Matrix m;
    // The vectors start filled so that the test sees them emptied; with empty ones, a call that
    // left them alone would pass as well.
    Vector first({1, 2, 3});
    Vector second({4});
    for (int32_t option : {kSplit, kParts}) {
        EXPECT_EQ(cmath_nmmatrix_eigenvalues(m.get(), option, first.get(), second.get()),
                  CMATH_NMMATRIX_OK);
        EXPECT_TRUE(first.values().empty());
        EXPECT_TRUE(second.values().empty());
    }
}

TEST(Eigenvalues, AOneByOneMatrixGivesItsElementExactly) {
    // The extremes are a subnormal (2^-1060 lies below the smallest normal double, 2^-1022) and
    // the most negative finite double. The comparison is exact, so a scaling step that rounded
    // would fail here.
    for (double v : {-3.7, 0.0, 1e300, 0x1p-1060, -1.7976931348623157e308}) {
        const Lists l = ofRows({{v}});
        ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
        EXPECT_EQ(l.first, (std::vector<double>{v}));
        EXPECT_TRUE(l.second.empty());
    }
}

// ------------------------------------------------------- companion matrices

TEST(Eigenvalues, SimpleRealRoots) {
    const Lists l = ofPolynomial(polynomialWithRoots({1, 2, 3}));
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    expectNear(sorted(l.first), {1, 2, 3}, 1e-13);
    EXPECT_TRUE(l.second.empty());
}

TEST(Eigenvalues, ADoubleRootKeepsBothCopiesAmongTheRealOnes) {
    const Lists l = ofPolynomial(polynomialWithRoots({1, 1, -2}));
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    // An error of about 2.2e-16 in the coefficients moves a double root by about its square root,
    // 1.5e-8. That is why the tolerance is 1e-7 here and 1e-13 for simple roots.
    expectNear(sorted(l.first), {-2, 1, 1}, 1e-7);
    EXPECT_TRUE(l.second.empty());
}

TEST(Eigenvalues, DoubleRootsAmongOthersStayReal) {
    // Just the counts are checked: no copy may drift into the complex list. With the root 1e3, a
    // relative split of 1.5e-8 is already 1.5e-5 in absolute terms, so closeness to the real axis
    // has to be judged relative to the size of the eigenvalue.
    const std::vector<double> cases[] = {
        {0.5, 0.5, 3, -4},
        {-2.25, -2.25, 1, 7, 0.1},
        {3, 3, -1, -1},
        {1e3, 1e3, 1},
    };
    for (const std::vector<double>& roots : cases) {
        const Lists l = ofPolynomial(polynomialWithRoots(roots));
        ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
        EXPECT_EQ(l.first.size(), roots.size()) << roots[0];
        EXPECT_TRUE(l.second.empty()) << roots[0];
    }
}

TEST(Eigenvalues, AComplexPairGoesToTheSecondVector) {
    const Lists l = ofPolynomial({1, 0, 1});  // x^2 + 1
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    EXPECT_TRUE(l.first.empty());
    // Four numbers for two eigenvalues, i as (0, 1) and then -i as (0, -1). The list is compared
    // unsorted, which fixes the positive imaginary part as the first of a pair; sorting would also
    // tear the pairs apart.
    expectNear(l.second, {0, 1, 0, -1}, 1e-15);
}

TEST(Eigenvalues, RealAndComplexRootsTogether) {
    // (x - 2)(x^2 + 2x + 5): 2 and -1 +- 2i.
    const Lists l = ofPolynomial({-10, 1, 0, 1});
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    expectNear(l.first, {2}, 1e-14);
    expectNear(l.second, {-1, 2, -1, -2}, 1e-14);
}

TEST(Eigenvalues, APairJustOutsideTheToleranceStaysComplex) {
    // (x - 1)^2 + 1e-8: the pair 1 +- 1e-4 i, well above 1e-5 relative.
    const Lists l = ofPolynomial({1 + 1e-8, -2, 1});
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    EXPECT_TRUE(l.first.empty());
    // Rounding 1 + 1e-8 to a double errs by up to 1.1e-16, which shifts the imaginary part by up
    // to 1.1e-16 / 2e-4, about 5.6e-13. A tolerance much below 1e-12 would fail on the input
    // alone.
    expectNear(l.second, {1, 1e-4, 1, -1e-4}, 1e-12);
}

TEST(Eigenvalues, HigherMultiplicitiesBehaveAsDocumented) {
    // A triple root splits by about 1e-5 relative: for (x - 1)^3 the pair
    // stays within the tolerance, so all three copies are real.
    const Lists triple = ofPolynomial(polynomialWithRoots({1, 1, 1}));
    ASSERT_EQ(triple.status, CMATH_NMMATRIX_OK);
    expectNear(sorted(triple.first), {1, 1, 1}, 1e-4);
    EXPECT_TRUE(triple.second.empty());
    // A fourfold root splits by about 2e-4, beyond the tolerance: its copies
    // are real or conjugate pairs as the rounding falls ((x - 1)^4 gives two
    // pairs), each within that distance of the root, and none is lost.
    const Lists fourfold = ofPolynomial(polynomialWithRoots({1, 1, 1, 1}));
    ASSERT_EQ(fourfold.status, CMATH_NMMATRIX_OK);
    // A complex eigenvalue takes two numbers in the second list, hence the halving: two pairs are
    // 8 numbers and count as 4.
    ASSERT_EQ(fourfold.first.size() + fourfold.second.size() / 2, 4u);
    for (double x : fourfold.first) {
        EXPECT_NEAR(x, 1, 1e-3);
    }
    for (size_t k = 0; k + 1 < fourfold.second.size(); k += 2) {
        EXPECT_NEAR(fourfold.second[k], 1, 1e-3);
        // The lower bound ties in with the split itself: a pair closer to the real axis than the
        // tolerance should have been listed as real.
        EXPECT_GT(std::fabs(fourfold.second[k + 1]), 1e-5);
        EXPECT_LT(std::fabs(fourfold.second[k + 1]), 1e-3);
    }
}

TEST(Eigenvalues, ZeroRoots) {
    // x^2 (x - 1): the companion matrix has a zero last column but for the
    // leading term.
    const Lists l = ofPolynomial({0, 0, -1, 1});
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    // Exact equality on purpose: a double root at 0 found by iteration could be off by about 1e-8,
    // so the zeros have to come out without rounding. The sign of a zero is not tested, since -0.0
    // == 0.0.
    EXPECT_EQ(sorted(l.first), (std::vector<double>{0, 0, 1}));
}

TEST(Eigenvalues, OptionOneGivesAllRealAndImaginaryParts) {
    const Lists l = ofPolynomial({-10, 1, 0, 1}, kParts);
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    ASSERT_EQ(l.first.size(), 3u);
    ASSERT_EQ(l.second.size(), 3u);
    std::vector<std::complex<double>> z;
    for (size_t k = 0; k < 3; ++k) {
        z.emplace_back(l.first[k], l.second[k]);
    }
    // One real eigenvalue and a neighbouring pair, positive part first.
    const size_t pair = z[0].imag() == 0.0 ? 1 : 0;
    // The pair occupies neighbouring places, so the real eigenvalue is at one end: index 0 when
    // the pair starts at 1, index 2 when it starts at 0.
    const size_t single = pair == 0 ? 2 : 0;
    EXPECT_NEAR(z[single].real(), 2, 1e-14);
    EXPECT_EQ(z[single].imag(), 0.0);
    EXPECT_NEAR(z[pair].real(), -1, 1e-14);
    EXPECT_NEAR(z[pair].imag(), 2, 1e-14);
    // Compared exactly: the two members must share the same real part and have imaginary parts
    // that differ in nothing but sign.
    EXPECT_EQ(z[pair + 1], std::conj(z[pair]));
}

// Roots of very different magnitudes keep small relative errors: the
// balancing evens out the last column of the companion matrix, whose
// elements span many orders of magnitude. Without it the small roots of the
// second case come out wrong in every digit (balancing_test.cpp).
TEST(Eigenvalues, RootsOfVeryDifferentMagnitudesKeepTheirRelativeAccuracy) {
    struct Case {
        std::vector<double> roots;
        double relative;
    };
    // The second case spans 50 orders of magnitude, and its bound of 0.5 asks for the right sign
    // and rough size of each root, not for digits.
    const Case cases[] = {
        {{1e-8, 1e-4, 1, 1e4, 1e8}, 1e-12},
        {{1e-25, -3e-10, 2, 5e12, -1e25}, 0.5},
    };
    for (const Case& c : cases) {
        const Lists l = ofPolynomial(polynomialWithRoots(c.roots));
        ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
        const std::vector<double> got = sorted(l.first);
        const std::vector<double> want = sorted(c.roots);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // The quotient measures the relative error. With an absolute tolerance, 0 would pass
            // for the root 1e-25.
            EXPECT_NEAR(got[i] / want[i], 1.0, c.relative) << want[i];
        }
    }
}

// ---------------------------------------------------------- general matrices

// A = P B P^-1 with P unit lower triangular (integer inverse), so A is exact,
// full below the diagonal and has the eigenvalues of B: 3 and +-i.
TEST(Eigenvalues, AGeneralMatrixIsReducedFirst) {
    const Rows p = {{1, 0, 0}, {2, 1, 0}, {1, 3, 1}};
    const Rows pInverse = {{1, 0, 0}, {-2, 1, 0}, {5, -3, 1}};
    const Rows b = {{3, 0, 0}, {0, 0, -1}, {0, 1, 0}};
    Rows pb(3, std::vector<double>(3, 0.0));
    Rows a(3, std::vector<double>(3, 0.0));
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = 0; j < 3; ++j) {
            for (size_t k = 0; k < 3; ++k) {
                pb[i][j] += p[i][k] * b[k][j];
            }
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = 0; j < 3; ++j) {
            for (size_t k = 0; k < 3; ++k) {
                a[i][j] += pb[i][k] * pInverse[k][j];
            }
        }
    }
    // The products are of small integers, so this element is exactly -14. Being nonzero two places
    // below the diagonal, it keeps the matrix from being Hessenberg already, which would leave the
    // reduction nothing to do.
    ASSERT_NE(a[2][0], 0.0);
    const Lists l = ofRows(a);
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    expectNear(l.first, {3}, 1e-13);
    expectNear(l.second, {0, 1, 0, -1}, 1e-13);
}

TEST(Eigenvalues, ASymmetricTridiagonalMatrix) {
    const double r = std::sqrt(2.0);
    const Lists l = ofRows({{2, 1, 0}, {1, 2, 1}, {0, 1, 2}});
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    // The eigenvalues are 2 + 2 cos(k pi / 4) for k = 1, 2, 3, that is 2 + sqrt(2), 2 and 2 -
    // sqrt(2).
    expectNear(sorted(l.first), {2 - r, 2, 2 + r}, 1e-14);
}

// --------------------------------------------------------- extreme magnitudes

TEST(Eigenvalues, HugeAndTinyMatricesScaleTheirEigenvalues) {
    // Squares of elements at 1e300 overflow and at 1e-300 underflow, so the computation can't work
    // on them unscaled. At 2^-1060 the tolerance 1e-14 * scale itself underflows to 0, and the
    // results have to be exact.
    for (double scale : {1e300, 1e-300, 0x1p-1060}) {
        const Lists l = ofRows({{2 * scale, 0, 0}, {scale, 0, -scale}, {0, scale, 0}});
        ASSERT_EQ(l.status, CMATH_NMMATRIX_OK) << scale;
        expectNear(l.first, {2 * scale}, 1e-14 * scale);
        expectNear(l.second, {0, scale, 0, -scale}, 1e-14 * scale);
    }
}

TEST(Eigenvalues, MixedHugeAndTinyElementsFinish) {
    const Lists l = ofRows({{1e300, 1e-300, 1}, {1e-300, 1e300, 1e-300}, {1e300, 1, 1e-300}});
    EXPECT_EQ(l.status, CMATH_NMMATRIX_OK);
    // No values are expected, just that three eigenvalues come back, with a complex one counted by
    // its two numbers.
    EXPECT_EQ(l.first.size() + l.second.size() / 2, 3u);
}

TEST(Eigenvalues, AnEigenvalueBeyondTheRangeIsARangeError) {
    // Below the largest double, about 1.8e308, so the input is finite and must not be refused as
    // nonfinite; it is the sum 3e308 that can't be represented.
    const double big = 1.5e308;
    Matrix m(Rows{{big, big}, {big, big}});  // eigenvalues 0 and 3e308
    Vector first({1});
    Vector second({2});
    EXPECT_EQ(cmath_nmmatrix_eigenvalues(m.get(), kSplit, first.get(), second.get()),
              CMATH_NMMATRIX_E_RANGE);
    // Nothing is stored on this failure either, not even the eigenvalue 0, which would fit.
    EXPECT_EQ(first.values(), (std::vector<double>{1}));
    EXPECT_EQ(second.values(), (std::vector<double>{2}));
}

// -------------------------------------------------------------------- size

TEST(Eigenvalues, TheRootsOfUnityOfDegreeFiveHundred) {
    const int n = 500;
    std::vector<double> c(n + 1, 0.0);
    c[0] = -1.0;
    c[n] = 1.0;
    const Lists l = ofPolynomial(c, kParts);
    ASSERT_EQ(l.status, CMATH_NMMATRIX_OK);
    ASSERT_EQ(l.first.size(), static_cast<size_t>(n));
    for (size_t k = 0; k < l.first.size(); ++k) {
        // Checks the distance from the origin alone, so the order of the roots doesn't matter.
        EXPECT_NEAR(std::hypot(l.first[k], l.second[k]), 1.0, 1e-13);
    }
    const Lists split = ofPolynomial(c);
    // The degree is even, so 1 and -1 are the real roots. The nearest others lie at an angle of 2
    // pi / 500, with imaginary parts of about 0.0126, far too large to be taken for real.
    EXPECT_EQ(sorted(split.first).size(), 2u);
    expectNear(sorted(split.first), {-1, 1}, 1e-13);
}

// ------------------------------------------------------------- determinism

TEST(Eigenvalues, TheSameMatrixGivesTheSameBitsTwice) {
    std::vector<double> c;
    for (int k = 0; k <= 40; ++k) {
        // Gives 41 coefficients, so degree 40. The constant one is exactly 0, which makes 0 a
        // root, and the leading one is about 4.27, safely away from zero for the division.
        c.push_back(std::sin(k * 0.7) + 0.1 * k);
    }
    const Lists a = ofPolynomial(c, kParts);
    const Lists b = ofPolynomial(c, kParts);
    ASSERT_EQ(a.status, CMATH_NMMATRIX_OK);
    ASSERT_EQ(a.first.size(), b.first.size());
    // Compares bytes, not values, so that even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(a.first.data(), b.first.data(), a.first.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(a.second.data(), b.second.data(), a.second.size() * sizeof(double)), 0);
}

}  // namespace
