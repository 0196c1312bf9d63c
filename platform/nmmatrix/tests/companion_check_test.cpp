// The check of a companion matrix's eigenvalues and its rescues: the
// smallest bound that is a measure, the Newton
// step where the reversed polynomial's denominator cancels, the largest step
// the polish takes, the dense path as the rescue of a structured result that fails the check (up to 512 rows
// and not beyond), and which result is written where every method fails
// alike. Each case is one whose written result a change of the decision
// would change.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <cmath>
#include <complex>
#include <cstring>
#include <ios>
#include <limits>
#include <vector>

#include "check/companion_polynomial.hpp"
#include "check/newton_polish.hpp"
#include "kernel_fixtures.hpp"
#include "matrix_fixtures.hpp"
#include "recognition/companion_detection.hpp"
#include "zulmthc142_x64.h"

namespace {

using zulmthc::Index;
using zulmthc_test::Matrix;
using zulmthc_test::Vector;

struct Parts {
    std::vector<double> re;
    std::vector<double> im;
};

// A companion matrix with last column w: p(z) = z^n - sum_k w[k] z^k.
void fill(Matrix& m, const std::vector<double>& w) {
    const auto n = static_cast<int32_t>(w.size());
    for (int32_t i = 0; i + 1 < n; ++i) {
        m(i + 1, i) = 1.0;
    }
    for (int32_t k = 0; k < n; ++k) {
        m(k, n - 1) = w[static_cast<std::size_t>(k)];
    }
}

Parts throughTheCall(const std::vector<double>& w) {
    const auto n = static_cast<int32_t>(w.size());
    Matrix m(n, n, 0.0);
    fill(m, w);
    Vector first;
    Vector second;
    EXPECT_EQ(cmath_nmmatrix_eigenvalues(m.get(), CMATH_NMMATRIX_EIGEN_REAL_IMAG, first.get(),
                                         second.get()),
              CMATH_NMMATRIX_OK);
    return Parts{first.values(), second.values()};
}

// The dense path's eigenvalues of the companion matrix of w, each polished
// by a Newton step, as the check polishes them.
Parts polishedDense(const std::vector<double>& w) {
    const auto n = static_cast<Eigen::Index>(w.size());
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
    for (Eigen::Index i = 0; i + 1 < n; ++i) {
        a(i + 1, i) = 1.0;
    }
    for (Eigen::Index k = 0; k < n; ++k) {
        a(k, n - 1) = w[static_cast<std::size_t>(k)];
    }
    zulmthc_test::Eigenvalues e = zulmthc_test::generalEigenvalues(a);
    EXPECT_EQ(e.status, CMATH_NMMATRIX_OK);
    static_cast<void>(zulmthc::polishEigenvalues(w.data(), n, e.re.data(), e.im.data()));
    return Parts{e.re, e.im};
}

bool sameBits(const Parts& a, const Parts& b) {
    const auto same = [](const std::vector<double>& x, const std::vector<double>& y) {
        return x.size() == y.size() &&
               std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
    };
    return same(a.re, b.re) && same(a.im, b.im);
}

double worst(const std::vector<double>& w, const Parts& p) {
    return zulmthc::worstBackwardError(w.data(), static_cast<Index>(w.size()), p.re.data(),
                                       p.im.data());
}

// The last column of (z^(n-m) - a)(z^m - b).
std::vector<double> twoRings(int n, int m, double a, double b) {
    std::vector<double> w(static_cast<std::size_t>(n), 0.0);
    w[0] = -(a * b);
    w[static_cast<std::size_t>(m)] += a;
    w[static_cast<std::size_t>(n - m)] += b;
    return w;
}

// p / p' in long double from the powers of z.
std::complex<long double> exactStep(const std::vector<double>& w, std::complex<long double> z) {
    std::complex<long double> p = 1.0L;
    std::complex<long double> dp = 0.0L;
    for (auto k = static_cast<std::ptrdiff_t>(w.size()) - 1; k >= 0; --k) {
        dp = dp * z + p;
        p = p * z - static_cast<long double>(w[static_cast<std::size_t>(k)]);
    }
    return p / dp;
}

// p(z) = z^4 - 0.45 z^3 + 1.3 z^2 - 0.7 z + c at z = 1.37, inside the ring
// of roots of radius about c^(1/4): the reversed form's denominator
// n q - v q' keeps about ratio = |z p'(z)| / (n c) of n |q|, so its step is
// good to some eps / ratio only. Each c below sets that ratio to 2^-share.
// From 2^-20 down the step is taken from the powers of z, good to a few
// eps: one share inside that (21) and far inside (40). Above it the
// reversed form's step stands: as good at 2^-4, 4e-11 off at 2^-19
// (measured). The exact bits of each step, and the accuracy of all but the
// one at 2^-19.
TEST(CompanionCheck, TheNewtonStepComesFromThePowersOfZWhereTheReversedFormCancels) {
    struct Case {
        int share;
        double c;
        double step;
    };
    const Case cases[] = {
        {4, 0x1.d14cd2dc5b605p+5, 0x1.75ea4361a813bp+2},
        {19, 0x1.d14cd2dc5b605p+20, 0x1.5eb8804fa6b92p+17},
        {21, 0x1.d14cd2dc5b605p+22, 0x1.5eb85d847dd9ep+19},
        {40, 0x1.d14cd2dc5b605p+41, 0x1.5eb851eb8691ep+38},
    };
    const double z = 1.37;
    for (const Case& k : cases) {
        const std::vector<double> w = {-k.c, 0.7, -1.3, 0.45};
        const zulmthc::Evaluation e =
            zulmthc::evaluateCompanionPolynomial(w.data(), 4, zulmthc::Value{z, 0.0}, true);
        ASSERT_TRUE(e.stepValid) << k.share;
        EXPECT_EQ(e.step.re, k.step)
            << "ratio 2^-" << k.share << ": " << std::hexfloat << e.step.re;
        EXPECT_EQ(e.step.im, 0.0) << k.share;
        const std::complex<long double> exact =
            exactStep(w, {static_cast<long double>(z), 0.0L});
        const long double error =
            std::fabs(static_cast<long double>(e.step.re) - exact.real()) / std::abs(exact);
        if (k.share != 19) {
            EXPECT_LT(static_cast<double>(error), 1e-14) << "ratio 2^-" << k.share;
        }
    }
}

// p(z) = z^3 - 2^990 z^2 - c at its small root z = i sqrt(c) / 2^495: the
// sum of the terms is 2 c, which meets the subnormal range, and the largest
// coefficient leaves room for a lift of 2^9 only, so the bound measured is
// 2^10 c. From 2^-900 on it is a measure and the root's backward error
// about eps; just below it the value is unmeasured (infinite), never taken
// for a good one.
TEST(CompanionCheck, ABoundBelow2ToTheMinus900AfterTheLiftIsNoMeasure) {
    struct Case {
        double c;
        bool measured;
    };
    for (const Case k : {Case{0x1p-910, true}, Case{0x1.fp-911, false}}) {
        const std::vector<double> w = {k.c, 0.0, 0x1p990};
        const zulmthc::Value z{0.0, std::sqrt(k.c) / 0x1p495};
        const zulmthc::Evaluation e = zulmthc::evaluateCompanionPolynomial(w.data(), 3, z, false);
        if (k.measured) {
            EXPECT_LE(e.backwardError, 0x1p-52) << std::hexfloat << k.c;
        } else {
            EXPECT_EQ(e.backwardError, std::numeric_limits<double>::infinity())
                << std::hexfloat << k.c;
        }
    }
}

// The polish takes a Newton step of at most 2^-20 |z|: z^2 - 2 from
// sqrt(2) (1 + delta), whose step is about delta z. At delta = 0.75 * 2^-20
// the value moves to within delta^2 of the root; at 1.5 * 2^-20 it is a move,
// not a refinement, and the value stays as it was.
TEST(CompanionCheck, ThePolishTakesNoStepAbove2ToTheMinus20OfTheValue) {
    const std::vector<double> w = {2.0, 0.0};
    const double root = std::sqrt(2.0);
    for (const double delta : {0.75 * 0x1p-20, 1.5 * 0x1p-20}) {
        const double start = root * (1.0 + delta);
        double re[2] = {start, -root};
        double im[2] = {0.0, 0.0};
        static_cast<void>(zulmthc::polishEigenvalues(w.data(), 2, re, im));
        if (delta < 0x1p-20) {
            EXPECT_LE(std::fabs(re[0] - root), delta * delta * root) << std::hexfloat << re[0];
        } else {
            EXPECT_EQ(re[0], start) << std::hexfloat << re[0];
        }
        EXPECT_EQ(im[0], 0.0);
    }
}

// (z^105 - 2^-8)(z^7 - 2^-251) at 112 rows, the crossover: a ring of seven
// roots of radius 2^-35.9 inside one of 105 near the unit circle. The
// structured iteration, stable in the norm of the coefficients, leaves the
// small ring with backward errors about 1, and its refinement does not
// bring them within the bound; the dense path, balanced, does. So the dense
// path's polished eigenvalues are written, from the crossover up to 512
// rows. At 513 rows (the small ring beside 506 roots) the dense path is no
// longer tried while the circles reach the bound: their result is written,
// within the bound too, and not the dense one.
TEST(CompanionCheck, TheDensePathRescuesAFailedStructuredResultUpTo512Rows) {
    ASSERT_EQ(zulmthc::kStructuredFrom, 112);
    ASSERT_EQ(zulmthc::kDenseRescueUpTo, 512);
    struct Case {
        int n;
        bool dense;
    };
    for (const Case k : {Case{112, true}, Case{513, false}}) {
        const std::vector<double> w = twoRings(k.n, 7, 0x1p-8, 0x1p-251);
        const Parts got = throughTheCall(w);
        const Parts dense = polishedDense(w);
        EXPECT_LE(worst(w, got), zulmthc::acceptedBackwardError(k.n)) << k.n;
        EXPECT_EQ(sameBits(got, dense), k.dense) << k.n;
    }
}

// Coefficients from 2^-967 to 2^308 whose smallest root, about 2^-1255, lies
// below the range of double: the dense path, the structured iteration, the
// refinement and the circles all end with a worst backward error of about 1
// (or unmeasured), and no later result is better by half, so the first
// method's result stands: the dense path's, polished. A rescue that took a
// result as good as the one it replaces, or no better, would write another.
TEST(CompanionCheck, WhereEveryMethodFailsAlikeTheFirstResultStands) {
    const std::vector<std::vector<double>> columns = {
        {0x1.6111a52fc393bp-967, -0x1.6dceaa77d6dcp+288, -0x1.79417e403bae3p-163,
         0x1.89db1f0ebf8b7p+308},
        {-0x1.d3e981c7638dfp-849, 0x1.9d15061b273fp+322, -0x1.b1644611b2ac7p-454,
         -0x1.33a492e948b7dp-811, -0x1.8c9680243f836p-736},
    };
    for (const std::vector<double>& w : columns) {
        const Parts got = throughTheCall(w);
        const Parts dense = polishedDense(w);
        EXPECT_GT(worst(w, dense), 0.5) << w.size();
        EXPECT_TRUE(sameBits(got, dense)) << w.size();
    }
}

}  // namespace
