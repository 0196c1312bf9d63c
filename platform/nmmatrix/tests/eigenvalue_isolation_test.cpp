// Isolation of eigenvalues (an internal kernel, compiled into the tests):
// the parts it finds form a block triangular permutation, the exactly zero
// roots of a companion matrix come out exactly, and the coupled part of a
// Hessenberg matrix stays Hessenberg.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <algorithm>
#include <vector>

#include "dense/eigenvalue_isolation.hpp"
#include "dense/nonzero_positions.hpp"
#include "kernel_fixtures.hpp"
#include "zulmthc142_x64.h"

namespace {

using Eigen::Index;
using Indices = std::vector<Index>;

// The three parts of the isolation of `a` as lists of indices.
struct Parts {
    Indices first;
    Indices coupled;
    Indices last;
};

Parts isolationOf(Eigen::MatrixXd a) {
    const auto n = static_cast<size_t>(a.rows());
    Indices order(n);
    Indices scratch(2 * n);
    Indices positions(static_cast<size_t>(zulmthc::nonzeroPositionsScratch(a.rows())));
    const zulmthc::SquareMatrix view = zulmthc_test::viewOf(a);
    const zulmthc::NonzeroPositions at(view, false, positions.data());
    const zulmthc::Isolation iso =
        zulmthc::isolateEigenvalues(view, at, order.data(), scratch.data());
    const auto first = order.begin() + iso.first;
    const auto coupled = first + iso.coupled;
    return Parts{Indices(order.begin(), first), Indices(first, coupled),
                 Indices(coupled, order.end())};
}

// The principal submatrix of `a` at `indices`, by the compaction in place.
Eigen::MatrixXd principalSubmatrix(Eigen::MatrixXd a, const Indices& indices) {
    const auto m = static_cast<Index>(indices.size());
    const zulmthc::SquareMatrix b =
        zulmthc::compactPrincipal(zulmthc_test::viewOf(a), indices.data(), m);
    return Eigen::Map<Eigen::MatrixXd>(b.data, m, m);
}

// The permuted matrix P^T A P for the order first, coupled, last is block
// upper triangular with triangular outer blocks: every element below the
// diagonal is zero except within the coupled block.
void expectBlockTriangular(const Eigen::MatrixXd& a, const Parts& iso) {
    Indices order = iso.first;
    order.insert(order.end(), iso.coupled.begin(), iso.coupled.end());
    order.insert(order.end(), iso.last.begin(), iso.last.end());
    ASSERT_EQ(static_cast<Index>(order.size()), a.rows());
    Indices check = order;
    std::sort(check.begin(), check.end());
    for (Index k = 0; k < a.rows(); ++k) {
        ASSERT_EQ(check[static_cast<size_t>(k)], k);
    }
    const auto lo = static_cast<Index>(iso.first.size());
    const auto hi = lo + static_cast<Index>(iso.coupled.size());
    for (Index c = 0; c < a.rows(); ++c) {
        for (Index r = c + 1; r < a.rows(); ++r) {
            const bool insideCoupled = r >= lo && r < hi && c >= lo && c < hi;
            if (!insideCoupled) {
                EXPECT_EQ(a(order[static_cast<size_t>(r)], order[static_cast<size_t>(c)]), 0.0)
                    << "permuted (" << r << ", " << c << ")";
            }
        }
    }
}

Eigen::MatrixXd companion(const std::vector<double>& c) {
    const auto n = static_cast<Index>(c.size()) - 1;
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
    for (Index i = 0; i + 1 < n; ++i) {
        a(i + 1, i) = 1.0;
    }
    for (Index k = 0; k < n; ++k) {
        a(k, n - 1) = -c[static_cast<size_t>(k)] / c.back();
    }
    return a;
}

TEST(EigenvalueIsolation, ZeroLowOrderCoefficientsOfACompanionMatrix) {
    // x^3 (x - 1)(x + 2): rows 0, 1 and 2 leave one after the other.
    const Eigen::MatrixXd a = companion({0, 0, 0, -2, 1, 1});
    const Parts iso = isolationOf(a);
    EXPECT_TRUE(iso.first.empty());
    EXPECT_EQ(iso.coupled, (Indices{3, 4}));
    EXPECT_EQ(iso.last, (Indices{2, 1, 0}));
    expectBlockTriangular(a, iso);
    // The coupled part is the companion matrix of (x - 1)(x + 2).
    const Eigen::MatrixXd b = principalSubmatrix(a, iso.coupled);
    EXPECT_EQ(b, companion({-2, 1, 1}));

    zulmthc_test::Eigenvalues e = zulmthc_test::generalEigenvalues(a);
    ASSERT_EQ(e.status, CMATH_NMMATRIX_OK);
    EXPECT_EQ(e.im, std::vector<double>(5, 0.0));
    std::vector<double> re = e.re;
    std::sort(re.begin(), re.end());
    EXPECT_NEAR(re[0], -2, 1e-15);
    EXPECT_EQ(re[1], 0.0);
    EXPECT_EQ(re[2], 0.0);
    EXPECT_EQ(re[3], 0.0);
    EXPECT_NEAR(re[4], 1, 1e-15);
}

TEST(EigenvalueIsolation, AnUnreducedHessenbergMatrixHasNone) {
    const Eigen::MatrixXd a = companion({-6, 11, -6, 1});
    const Parts iso = isolationOf(a);
    EXPECT_TRUE(iso.first.empty());
    EXPECT_TRUE(iso.last.empty());
    EXPECT_EQ(iso.coupled, (Indices{0, 1, 2}));
}

TEST(EigenvalueIsolation, RowsAndColumnsTogether) {
    struct Case {
        const char* name;
        Eigen::MatrixXd a;
    };
    Eigen::MatrixXd upper(3, 3);
    upper << 1, 2, 3, 0, 4, 5, 0, 0, 6;
    Eigen::MatrixXd lower = upper.transpose();
    Eigen::MatrixXd mixed(5, 5);
    // Column 0 is isolated (only its diagonal), row 4 is isolated, the rest
    // is coupled.
    mixed << 7, 1, 2, 3, 4,
             0, 1, 2, 0, 5,
             0, 3, 1, 1, 6,
             0, 0, 2, 1, 7,
             0, 0, 0, 0, 9;
    for (const Case& c : {Case{"upper", upper}, Case{"lower", lower}, Case{"mixed", mixed}}) {
        const Parts iso = isolationOf(c.a);
        expectBlockTriangular(c.a, iso);
        if (c.a.rows() == 3) {
            EXPECT_TRUE(iso.coupled.empty()) << c.name;
        } else {
            EXPECT_EQ(iso.first, (Indices{0})) << c.name;
            EXPECT_EQ(iso.coupled, (Indices{1, 2, 3})) << c.name;
            EXPECT_EQ(iso.last, (Indices{4})) << c.name;
        }
    }
}

TEST(EigenvalueIsolation, TheCoupledPartOfAHessenbergMatrixStaysHessenberg) {
    // Row 2 of this Hessenberg matrix is zero off the diagonal.
    Eigen::MatrixXd a(5, 5);
    a << 1, 2, 3, 4, 5,
         1, 1, 2, 3, 4,
         0, 0, 7, 0, 0,
         0, 0, 1, 1, 2,
         0, 0, 0, 1, 1;
    const Parts iso = isolationOf(a);
    EXPECT_EQ(iso.last, (Indices{2}));
    const Eigen::MatrixXd b = principalSubmatrix(a, iso.coupled);
    for (Index j = 0; j < b.cols(); ++j) {
        for (Index i = j + 2; i < b.rows(); ++i) {
            EXPECT_EQ(b(i, j), 0.0);
        }
    }
}

}  // namespace
