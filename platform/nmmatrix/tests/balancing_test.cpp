// Balancing (an internal kernel, compiled into the tests): it is an exact
// similarity that keeps Hessenberg structure, and it is what makes the small
// roots of a polynomial with widely spread roots come out right.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <algorithm>
#include <cmath>
#include <vector>

#include "balancing.hpp"
#include "hessenberg_qr.hpp"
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
std::vector<double> realEigenvalues(Eigen::MatrixXd h) {
    Eigen::VectorXd re;
    Eigen::VectorXd im;
    EXPECT_TRUE(zulmthc::hessenbergEigenvalues(h, zulmthc::qrSweepLimit(h.rows()), re, im));
    std::vector<double> out;
    for (Eigen::Index k = 0; k < re.size(); ++k) {
        if (im(k) == 0.0) {
            out.push_back(re(k));
        }
    }
    return sorted(out);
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

// Every element of `b` is the element of `a` at the same place times a power
// of two (no permutation happens for these matrices), and the diagonal is
// unchanged.
void expectPowerOfTwoSimilarity(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b) {
    for (Eigen::Index i = 0; i < a.rows(); ++i) {
        for (Eigen::Index j = 0; j < a.cols(); ++j) {
            ASSERT_EQ(a(i, j) == 0.0, b(i, j) == 0.0);
            if (a(i, j) != 0.0) {
                int e = 0;
                EXPECT_EQ(std::frexp(b(i, j) / a(i, j), &e), 0.5) << i << ", " << j;
            }
        }
        EXPECT_EQ(a(i, i), b(i, i));
    }
}

TEST(Balancing, AWidelySpreadCompanionMatrixNeedsIt) {
    const std::vector<double> roots = {1e-25, -3e-10, 2, 5e12, -1e25};
    const Eigen::MatrixXd a = companion(polynomialWithRoots(roots));
    Eigen::MatrixXd balanced = a;
    zulmthc::balance(balanced);
    expectPowerOfTwoSimilarity(a, balanced);
    EXPECT_TRUE(isUpperHessenberg(balanced));

    const std::vector<double> with = realEigenvalues(balanced);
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

TEST(Balancing, ABalancedMatrixIsLeftAlone) {
    const Eigen::MatrixXd a = companion(polynomialWithRoots({1, -2, 3}));
    Eigen::MatrixXd b = a;
    zulmthc::balance(b);
    expectPowerOfTwoSimilarity(a, b);
    Eigen::MatrixXd sym(3, 3);
    sym << 2, 1, 0, 1, 2, 1, 0, 1, 2;
    Eigen::MatrixXd s = sym;
    zulmthc::balance(s);
    EXPECT_EQ(s, sym);
}

TEST(Balancing, ExtremeElementsStayFinite) {
    Eigen::MatrixXd a(3, 3);
    a << 1, 1e300, 0, 1e-300, 1, 1e300, 1e-300, 1e-300, 1;
    Eigen::MatrixXd b = a;
    zulmthc::balance(b);
    EXPECT_TRUE(b.allFinite());
    EXPECT_EQ(b.trace(), a.trace());
}

}  // namespace
