// The QR iteration's pieces (internal kernels, compiled into the tests): the
// sweep limit that keeps every call finite, the 2 x 2 blocks, the
// reflectors.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dense/hessenberg_qr.hpp"
#include "dense/reflector.hpp"
#include "kernel_fixtures.hpp"
#include "shared/schur_block.hpp"
#include "zulmthc142_x64.h"

namespace {

TEST(HessenbergQr, TheSweepLimitEndsTheIteration) {
    Eigen::MatrixXd a(4, 4);
    a << 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 0, 0, 12, 13;
    EXPECT_FALSE(zulmthc_test::qrEigenvalues(a, 1).status);
    const zulmthc_test::Eigenvalues e = zulmthc_test::qrEigenvalues(a, zulmthc::qrSweepLimit(4));
    EXPECT_TRUE(e.status);
    EXPECT_NEAR(e.re[0] + e.re[1] + e.re[2] + e.re[3], a.trace(), 1e-12);

    EXPECT_EQ(zulmthc_test::generalEigenvalues(a, 1).status, CMATH_NMMATRIX_E_NO_CONVERGENCE);
    EXPECT_EQ(zulmthc::qrSweepLimit(1), 300);
    EXPECT_EQ(zulmthc::qrSweepLimit(2000), 60000);
}

TEST(HessenbergQr, ACyclicPermutationConverges) {
    // The plain double shift stalls on it; the exceptional shifts do not.
    const int n = 8;
    Eigen::MatrixXd h = Eigen::MatrixXd::Zero(n, n);
    for (int i = 0; i + 1 < n; ++i) {
        h(i + 1, i) = 1.0;
    }
    h(0, n - 1) = 1.0;
    const zulmthc_test::Eigenvalues e = zulmthc_test::qrEigenvalues(h, zulmthc::qrSweepLimit(n));
    ASSERT_TRUE(e.status);
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        EXPECT_NEAR(std::hypot(e.re[k], e.im[k]), 1.0, 1e-14);
    }
}

// Large windows regroup the left applications of a sweep (deferred, block by
// block): that must not change a bit. Compared on matrices where most of the
// work is regrouped and where the split into blocks has a remainder.
TEST(HessenbergQr, RegroupedWorkGivesTheSameBits) {
    for (const Eigen::Index n : {40, 77, 150}) {
        Eigen::MatrixXd h = Eigen::MatrixXd::Zero(n, n);
        uint64_t state = 12345;
        for (Eigen::Index j = 0; j < n; ++j) {
            for (Eigen::Index i = 0; i <= std::min<Eigen::Index>(j + 1, n - 1); ++i) {
                state = state * 6364136223846793005ull + 1442695040888963407ull;
                const auto k = static_cast<int64_t>(state >> 40) - (int64_t{1} << 23);
                h(i, j) = static_cast<double>(k) / 0x1p23;
            }
        }
        const zulmthc::Index limit = zulmthc::qrSweepLimit(n);
        const zulmthc_test::Eigenvalues plain = zulmthc_test::qrEigenvalues(h, limit, n + 1);
        const zulmthc_test::Eigenvalues regrouped = zulmthc_test::qrEigenvalues(h, limit, 4);
        ASSERT_TRUE(plain.status);
        ASSERT_TRUE(regrouped.status);
        EXPECT_EQ(plain.re, regrouped.re) << n;
        EXPECT_EQ(plain.im, regrouped.im) << n;
    }
}

TEST(SchurBlock, EigenvaluesOfTwoByTwoBlocks) {
    struct Case {
        double a, b, c, d;
        zulmthc::EigenPair want;
        double tolerance;
    };
    const Case cases[] = {
        {1, 5, 0, 2, {1, 0, 2, 0}, 0},                // triangular
        {1, 0, 5, 2, {2, 0, 1, 0}, 0},                // lower triangular: swapped
        {3, -2, 2, 3, {3, 2, 3, -2}, 1e-15},          // standard complex form
        {0, -1, 1, 0, {0, 1, 0, -1}, 0},              // +-i, exactly
        {4, 1, 2, 3, {5, 0, 2, 0}, 1e-15},            // distinct real
        {0, 1, 1, 0, {1, 0, -1, 0}, 1e-15},           // equal diagonal, same signs
        {1, 1, -1, 3, {2, 0, 2, 0}, 1e-7},            // a double eigenvalue
        {1e300, 1e300, -1e300, 1e300, {1e300, 1e300, 1e300, -1e300}, 1e285},
        {1e-300, 1e-300, -1e-300, 1e-300, {1e-300, 1e-300, 1e-300, -1e-300}, 1e-315},
    };
    for (const Case& c : cases) {
        const zulmthc::EigenPair e = zulmthc::blockEigenvalues(c.a, c.b, c.c, c.d);
        EXPECT_NEAR(e.re1, c.want.re1, c.tolerance) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_NEAR(e.im1, c.want.im1, c.tolerance) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_NEAR(e.re2, c.want.re2, c.tolerance) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_NEAR(e.im2, c.want.im2, c.tolerance) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_EQ(e.im2, -e.im1);
    }
}

TEST(Reflector, AnnihilatesTheTail) {
    struct Case {
        int order;
        double alpha, x0, x1;
    };
    const Case cases[] = {
        {3, 1, 2, 2}, {3, -3, 0, 4}, {2, 0, 5, 0}, {3, 1e-310, 2e-310, -2e-310},
        {3, 1e300, 1e300, 1e300},
    };
    for (const Case& c : cases) {
        double alpha = c.alpha;
        double x[2] = {c.x0, c.x1};
        const double tau = zulmthc::makeReflector(c.order, alpha, x);
        // (I - tau v v^T) (alpha0, x0, x1) with v = (1, x[0], x[1]).
        const double v[3] = {1, x[0], c.order == 3 ? x[1] : 0.0};
        const double in[3] = {c.alpha, c.x0, c.order == 3 ? c.x1 : 0.0};
        const double dot = in[0] * v[0] + in[1] * v[1] + in[2] * v[2];
        const double scale = std::fabs(alpha);
        EXPECT_NEAR((in[0] - tau * dot * v[0]) / scale, alpha / scale, 1e-15);
        EXPECT_NEAR((in[1] - tau * dot * v[1]) / scale, 0.0, 1e-15);
        EXPECT_NEAR((in[2] - tau * dot * v[2]) / scale, 0.0, 1e-15);
        EXPECT_NEAR(std::fabs(alpha), std::sqrt(c.alpha / scale * c.alpha / scale + c.x0 / scale * c.x0 / scale +
                                                c.x1 / scale * c.x1 / scale) * scale,
                    1e-15 * scale);
    }
    double alpha = 2.0;
    double zero[2] = {0.0, 0.0};
    EXPECT_EQ(zulmthc::makeReflector(3, alpha, zero), 0.0);
    EXPECT_EQ(alpha, 2.0);
}

}  // namespace
