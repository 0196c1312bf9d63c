// Balancing (an internal kernel, compiled into the tests): it is an exact
// similarity that keeps Hessenberg structure, and it is what makes the small
// roots of a polynomial with widely spread roots come out right.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <algorithm>
#include <cmath>
#include <vector>

#include "dense/balancing.hpp"
#include "dense/hessenberg_qr.hpp"
#include "dense/nonzero_positions.hpp"
#include "kernel_fixtures.hpp"
#include "matrix_fixtures.hpp"

namespace {

using zulmthc_test::polynomialWithRoots;
using zulmthc_test::sorted;

Eigen::MatrixXd companion(const std::vector<double>& c) {
    const auto n = static_cast<Eigen::Index>(c.size()) - 1;
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
    for (Eigen::Index i = 0; i + 1 < n; ++i) {
        a(i + 1, i) = 1.0;
    }
    for (Eigen::Index k = 0; k < n; ++k) {
        a(k, n - 1) = -c[static_cast<size_t>(k)] / c.back();
    }
    return a;
}

// The real eigenvalues of an upper Hessenberg matrix, sorted.
std::vector<double> realEigenvalues(const Eigen::MatrixXd& h) {
    const zulmthc_test::Eigenvalues e =
        zulmthc_test::qrEigenvalues(h, zulmthc::qrSweepLimit(h.rows()));
    EXPECT_TRUE(e.status);
    std::vector<double> out;
    for (size_t k = 0; k < e.re.size(); ++k) {
        if (e.im[k] == 0.0) {
            out.push_back(e.re[k]);
        }
    }
    return sorted(out);
}

// Balances `a` as the eigenvalue call does (`hessenberg` as found) and
// returns the factors.
std::vector<double> balanced(Eigen::MatrixXd& a, bool hessenberg) {
    const auto n = static_cast<size_t>(a.rows());
    std::vector<double> factors(n);
    std::vector<zulmthc::Index> positions(
        static_cast<size_t>(zulmthc::nonzeroPositionsScratch(a.rows())));
    std::vector<zulmthc::Index> scratch(n);
    const zulmthc::SquareMatrix view = zulmthc_test::viewOf(a);
    const zulmthc::NonzeroPositions at(view, hessenberg, positions.data());
    zulmthc::balance(view, at, factors.data(), scratch.data());
    return factors;
}

bool isUpperHessenberg(const Eigen::MatrixXd& a) {
    for (Eigen::Index j = 0; j < a.cols(); ++j) {
        for (Eigen::Index i = j + 2; i < a.rows(); ++i) {
            if (a(i, j) != 0.0) {
                return false;
            }
        }
    }
    return true;
}

// b = D^-1 a D exactly, D = diag(factors), every factor a power of two.
void expectPowerOfTwoSimilarity(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b,
                                const std::vector<double>& factors) {
    for (Eigen::Index j = 0; j < a.cols(); ++j) {
        int e = 0;
        EXPECT_EQ(std::frexp(factors[static_cast<size_t>(j)], &e), 0.5) << j;
        for (Eigen::Index i = 0; i < a.rows(); ++i) {
            const double want = a(i, j) * factors[static_cast<size_t>(j)] /
                                factors[static_cast<size_t>(i)];
            EXPECT_EQ(b(i, j), want) << i << ", " << j;
        }
    }
}

TEST(Balancing, AWidelySpreadCompanionMatrixNeedsIt) {
    const std::vector<double> roots = {1e-25, -3e-10, 2, 5e12, -1e25};
    const Eigen::MatrixXd a = companion(polynomialWithRoots(roots));
    Eigen::MatrixXd balancedMatrix = a;
    const std::vector<double> factors = balanced(balancedMatrix, true);
    expectPowerOfTwoSimilarity(a, balancedMatrix, factors);
    EXPECT_TRUE(isUpperHessenberg(balancedMatrix));

    const std::vector<double> with = realEigenvalues(balancedMatrix);
    const std::vector<double> without = realEigenvalues(a);
    const std::vector<double> want = sorted(roots);
    ASSERT_EQ(with.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(with[i] / want[i], 1.0, 0.5) << want[i];
    }
    // Unbalanced, the two small roots are lost in the rounding of the large
    // ones.
    size_t wrong = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const auto near = std::find_if(without.begin(), without.end(), [&](double v) {
            return std::fabs(v / want[i] - 1.0) < 0.5;
        });
        wrong += near == without.end() ? 1u : 0u;
    }
    EXPECT_GE(wrong, 2u);
}

// Zeros are skipped: the upper Hessenberg part of a dense Hessenberg matrix
// gives the same bits as every element. (Lists of the nonzeros of sparse
// matrices, and indices passed over while nothing of theirs changed, are
// held to the same bits by the reference digest.)
TEST(Balancing, SkippingZerosChangesNothing) {
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(8, 8);
    for (Eigen::Index j = 0; j < 8; ++j) {
        for (Eigen::Index i = 0; i <= std::min<Eigen::Index>(j + 1, 7); ++i) {
            const double mantissa = 1.0 + 0.125 * static_cast<double>(i + 3 * j);
            a(i, j) = std::ldexp(mantissa, 6 * static_cast<int>(j - i));
        }
    }
    Eigen::MatrixXd skipping = a;
    Eigen::MatrixXd full = a;
    const std::vector<double> factors = balanced(skipping, true);
    EXPECT_NE(factors, std::vector<double>(8, 1.0));
    expectPowerOfTwoSimilarity(a, skipping, factors);
    EXPECT_EQ(balanced(full, false), factors);
    EXPECT_EQ(full, skipping);
}

TEST(Balancing, ABalancedMatrixIsLeftAlone) {
    const Eigen::MatrixXd a = companion(polynomialWithRoots({1, -2, 3}));
    Eigen::MatrixXd b = a;
    expectPowerOfTwoSimilarity(a, b, balanced(b, true));
    Eigen::MatrixXd sym(3, 3);
    sym << 2, 1, 0, 1, 2, 1, 0, 1, 2;
    Eigen::MatrixXd s = sym;
    EXPECT_EQ(balanced(s, true), std::vector<double>(3, 1.0));
    EXPECT_EQ(s, sym);
}

TEST(Balancing, ExtremeElementsStayFinite) {
    Eigen::MatrixXd a(3, 3);
    a << 1, 1e300, 0, 1e-300, 1, 1e300, 1e-300, 1e-300, 1;
    Eigen::MatrixXd b = a;
    balanced(b, false);
    EXPECT_TRUE(b.allFinite());
    EXPECT_EQ(b.trace(), a.trace());
}

}  // namespace
