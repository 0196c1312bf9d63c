// The structured QR iteration for companion matrices (companion_qr.cpp) and
// its rotations (core_rotation.hpp), called directly, so that it can be
// checked at every degree and against the dense path on the same matrices:
// the rotation primitives, known roots, backward errors of random
// polynomials, the sweep limit, and the accuracy set and double roots of the
// dense path's own measurements.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "accuracy/known_root_polynomials.hpp"
#include "dense/hessenberg_qr.hpp"
#include "kernel_fixtures.hpp"
#include "structured/companion_qr.hpp"
#include "structured/core_rotation.hpp"

namespace {

using zulmthc::Index;
using zulmthc::Rotation;
using Complex = std::complex<double>;
using zul::accuracy::Generator;

constexpr double kEps = 0x1p-52;
constexpr double kPi = 3.141592653589793;

// ---------------------------------------------------------------------------
// Rotations

using Matrix3 = Eigen::Matrix3d;

// The rotation on rows (i, i+1) of a 3 x 3 identity.
Matrix3 embedded(Rotation g, int i) {
    Matrix3 m = Matrix3::Identity();
    m(i, i) = g.c;
    m(i, i + 1) = -g.s;
    m(i + 1, i) = g.s;
    m(i + 1, i + 1) = g.c;
    return m;
}

Rotation angle(double t) { return Rotation{std::cos(t), std::sin(t)}; }

TEST(CoreRotation, TurnoverRewritesTheProductExactlyUpToRounding) {
    // Angles from general to the degenerate ones the iteration meets: sines
    // of 0 (a deflated or exactly diagonal rotation), cosines of 0 (the
    // cyclic shift the iteration starts from), rotations by pi, and tiny
    // sines, whose relative accuracy the eigenvalues depend on.
    const std::vector<double> angles = {0.3, -2.1, 0.0, kPi, kPi / 2, -kPi / 2, 1e-9, 1e-200,
                                        kPi - 1e-12};
    for (double a1 : angles) {
        for (double a2 : angles) {
            for (double a3 : angles) {
                const Rotation g1 = angle(a1);
                const Rotation g2 = angle(a2);
                const Rotation g3 = angle(a3);
                const zulmthc::Turned t = zulmthc::turnover(g1, g2, g3);
                const Matrix3 before = embedded(g1, 0) * embedded(g2, 1) * embedded(g3, 0);
                const Matrix3 after =
                    embedded(t.first, 1) * embedded(t.second, 0) * embedded(t.third, 1);
                EXPECT_LE((before - after).cwiseAbs().maxCoeff(), 8 * kEps)
                    << a1 << " " << a2 << " " << a3;
                for (const Rotation& g : {t.first, t.second, t.third}) {
                    EXPECT_NEAR(g.c * g.c + g.s * g.s, 1.0, 4 * kEps);
                }
            }
        }
    }
}

TEST(CoreRotation, ASmallSineKeepsItsRelativeAccuracyThroughATurnover) {
    // Element (1, 3) of the product is s1 s2; with s2 tiny it is tiny, and
    // the new rotations must give it to the last bits, not merely to an
    // absolute eps, since the eigenvalues are quotients of such sines.
    const Rotation g2{std::sqrt(1.0 - 1e-40), 1e-20};
    const zulmthc::Turned t = zulmthc::turnover(angle(0.7), g2, angle(-0.4));
    EXPECT_NEAR(t.second.s * t.third.s / (std::sin(0.7) * 1e-20), 1.0, 8 * kEps);
}

TEST(CoreRotation, GenerateKeepsHugeTinyAndZeroVectorsInRange) {
    struct Case {
        double a, b, c, s, r;
    };
    const std::vector<Case> cases = {
        {3.0, 4.0, 0.6, 0.8, 5.0},
        {3e300, -4e300, 0.6, -0.8, 5e300},
        {-3e-300, 4e-300, -0.6, 0.8, 5e-300},
        {0.0, -2e-310, 0.0, -1.0, 2e-310},
        {0.0, 0.0, 1.0, 0.0, 0.0},
    };
    for (const Case& k : cases) {
        const zulmthc::Generated g = zulmthc::generate(k.a, k.b);
        EXPECT_NEAR(g.g.c, k.c, 4 * kEps) << k.a << " " << k.b;
        EXPECT_NEAR(g.g.s, k.s, 4 * kEps) << k.a << " " << k.b;
        EXPECT_NEAR(g.r / (k.r == 0.0 ? 1.0 : k.r), k.r == 0.0 ? 0.0 : 1.0, 4 * kEps);
    }
    const Rotation f = zulmthc::fused(angle(0.25), angle(-1.0));
    EXPECT_NEAR(f.c, std::cos(-0.75), 4 * kEps);
    EXPECT_NEAR(f.s, std::sin(-0.75), 4 * kEps);
}

// ---------------------------------------------------------------------------
// The iteration

struct Spectrum {
    bool converged = false;
    std::vector<Complex> z;
};

// The companion matrix's last column for c[0] + ... + c[n] x^n.
std::vector<double> lastColumnOf(const std::vector<double>& c) {
    const std::size_t n = c.size() - 1;
    std::vector<double> w(n);
    for (std::size_t k = 0; k < n; ++k) {
        w[k] = -c[k] / c[n];
    }
    return w;
}

Spectrum structured(const std::vector<double>& w, Index maxSweeps = -1) {
    const auto n = static_cast<Index>(w.size());
    std::vector<double> re(w.size());
    std::vector<double> im(w.size());
    std::vector<double> scratch(zulmthc::companionScratchDoubles(n));
    Spectrum s;
    s.converged = zulmthc::companionEigenvalues(
        w.data(), n, maxSweeps < 0 ? zulmthc::qrSweepLimit(n) : maxSweeps, re.data(), im.data(),
        scratch.data());
    for (std::size_t k = 0; k < w.size(); ++k) {
        s.z.emplace_back(re[k], im[k]);
    }
    return s;
}

// The dense path (balancing, QR) on the same companion matrix.
std::vector<Complex> dense(const std::vector<double>& w) {
    const auto n = static_cast<Eigen::Index>(w.size());
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
    for (Eigen::Index k = 0; k + 1 < n; ++k) {
        a(k + 1, k) = 1.0;
    }
    for (Eigen::Index k = 0; k < n; ++k) {
        a(k, n - 1) = w[static_cast<std::size_t>(k)];
    }
    const zulmthc_test::Eigenvalues e = zulmthc_test::generalEigenvalues(a);
    EXPECT_EQ(e.status, 0);
    std::vector<Complex> z;
    for (std::size_t k = 0; k < w.size(); ++k) {
        z.emplace_back(e.re[k], e.im[k]);
    }
    return z;
}

// |p(z)| / sum |c_i| |z|^i, in long double; for |z| > 1 through the
// reversed polynomial in 1 / z (numerator and denominator divided by
// |z|^n), so that no power of z overflows where long double has the range
// of double only (as under valgrind).
double backwardError(const std::vector<double>& c, Complex z) {
    const std::complex<long double> x(static_cast<long double>(z.real()),
                                      static_cast<long double>(z.imag()));
    const bool reversed = std::abs(x) > 1.0L;
    const std::complex<long double> v = reversed ? 1.0L / x : x;
    const long double r = std::abs(v);
    std::complex<long double> p = 0.0L;
    long double bound = 0.0L;
    for (std::size_t j = 0; j < c.size(); ++j) {
        const std::size_t k = reversed ? j : c.size() - 1 - j;
        p = p * v + static_cast<long double>(c[k]);
        bound = bound * r + std::fabs(static_cast<long double>(c[k]));
    }
    return static_cast<double>(std::abs(p) / bound);
}

std::vector<double> normalCoefficients(int degree, std::uint64_t seed) {
    Generator g(seed);
    std::vector<double> c(static_cast<std::size_t>(degree) + 1);
    for (double& v : c) {
        // Box-Muller from the fixed generator.
        const double u1 = g.unit() + 0x1p-54;
        v = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * g.unit());
    }
    return c;
}

// Complex pairs on neighbouring places, the positive imaginary part first.
void expectPairsInOrder(const std::vector<Complex>& z) {
    for (std::size_t k = 0; k < z.size(); ++k) {
        if (z[k].imag() == 0.0) {
            continue;
        }
        ASSERT_GT(z[k].imag(), 0.0) << k;
        ASSERT_LT(k + 1, z.size());
        EXPECT_EQ(z[k + 1], std::conj(z[k])) << k;
        ++k;
    }
}

TEST(CompanionQr, FindsKnownRoots) {
    struct Case {
        std::string name;
        std::vector<double> coefficients;
        std::vector<Complex> roots;
        double tolerance;
    };
    std::vector<Case> cases = {
        {"(x-1)(x-2)(x-3)", {-6, 11, -6, 1}, {1, 2, 3}, 1e-14},
        {"(x^2+1)(x-2)", {-2, 1, -2, 1}, {{0, 1}, {0, -1}, 2}, 1e-15},
        {"x^2 - 4, degree 2", {-4, 0, 1}, {-2, 2}, 0.0},
        {"x^2 + 1, degree 2", {1, 0, 1}, {{0, 1}, {0, -1}}, 0.0},
        {"x^3 - 1e6", {-1e6, 0, 0, 1}, {100, {-50, 50 * std::sqrt(3.0)}, {-50, -50 * std::sqrt(3.0)}},
         1e-13},
    };
    // Roots of unity: a unitary companion matrix, on which the plain shifts
    // stagnate (the trailing block's eigenvalues are symmetric about the
    // real axis and far from every eigenvalue); the exceptional shifts must
    // get it going.
    for (int n : {4, 7, 16, 200}) {
        Case k{"x^" + std::to_string(n) + " - 1", std::vector<double>(static_cast<std::size_t>(n) + 1, 0.0), {}, 1e-13};
        k.coefficients[0] = -1.0;
        k.coefficients[static_cast<std::size_t>(n)] = 1.0;
        for (int j = 0; j < n; ++j) {
            k.roots.push_back(std::polar(1.0, 2.0 * kPi * j / n));
        }
        cases.push_back(k);
    }
    // The integers 1 .. 10: ill-conditioned, but well within 1e-8.
    {
        Case k{"(x-1)...(x-10)", {1.0}, {}, 1e-8};
        for (int r = 1; r <= 10; ++r) {
            std::vector<double> next(k.coefficients.size() + 1, 0.0);
            for (std::size_t i = 0; i < k.coefficients.size(); ++i) {
                next[i + 1] += k.coefficients[i];
                next[i] -= r * k.coefficients[i];
            }
            k.coefficients = next;
            k.roots.emplace_back(r, 0.0);
        }
        cases.push_back(k);
    }
    for (const Case& k : cases) {
        const Spectrum s = structured(lastColumnOf(k.coefficients));
        ASSERT_TRUE(s.converged) << k.name;
        expectPairsInOrder(s.z);
        std::vector<bool> used(s.z.size(), false);
        for (const Complex& r : k.roots) {
            std::size_t best = 0;
            for (std::size_t j = 1; j < s.z.size(); ++j) {
                if (!used[j] && (used[best] || std::abs(s.z[j] - r) < std::abs(s.z[best] - r))) {
                    best = j;
                }
            }
            used[best] = true;
            EXPECT_LE(std::abs(s.z[best] - r), k.tolerance * std::max(1.0, std::abs(r)))
                << k.name << ": root " << r << " found as " << s.z[best];
        }
    }
}

TEST(CompanionQr, EveryRootOfARandomPolynomialHasABackwardErrorBelowFourNEps) {
    // Small degrees meet every branch of the iteration (windows of 3 and 2,
    // deflations of rotations by pi, exceptional shifts) many times over.
    std::vector<int> degrees;
    for (int n = 3; n <= 16; ++n) {
        degrees.push_back(n);
    }
    for (int n : {31, 64, 127, 300}) {
        degrees.push_back(n);
    }
    for (int n : degrees) {
        for (std::uint64_t seed = 1; seed <= (n <= 16 ? 20u : 3u); ++seed) {
            const std::vector<double> c = normalCoefficients(n, 1000u * static_cast<std::uint64_t>(n) + seed);
            const Spectrum s = structured(lastColumnOf(c));
            ASSERT_TRUE(s.converged) << n << " " << seed;
            expectPairsInOrder(s.z);
            double worst = 0.0;
            for (const Complex& z : s.z) {
                worst = std::max(worst, backwardError(c, z));
            }
            EXPECT_LE(worst, 4.0 * n * kEps) << "degree " << n << ", seed " << seed;
        }
    }
}

TEST(CompanionQr, TheSweepLimitEndsTheIteration) {
    const std::vector<double> w = lastColumnOf(normalCoefficients(40, 7));
    EXPECT_FALSE(structured(w, 0).converged);
    EXPECT_FALSE(structured(w, 5).converged);
    EXPECT_TRUE(structured(w).converged);
    // Degree 2 needs no sweep at all.
    EXPECT_TRUE(structured({-1.0, 3.0}, 0).converged);
}

TEST(CompanionQr, IsDeterministic) {
    const std::vector<double> w = lastColumnOf(normalCoefficients(150, 11));
    const Spectrum a = structured(w);
    const Spectrum b = structured(w);
    ASSERT_EQ(a.z.size(), b.z.size());
    for (std::size_t k = 0; k < a.z.size(); ++k) {
        EXPECT_EQ(std::memcmp(&a.z[k], &b.z[k], sizeof(Complex)), 0) << k;
    }
}

// The root finder's change of variable x = s z, s from the least-squares
// slope of log |c_i|, for the comparisons below that run both paths on the
// matrices the finder builds.
std::vector<double> scaledLastColumn(const std::vector<double>& c, double* s) {
    double n = 0, sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i] != 0.0) {
            const double x = static_cast<double>(i);
            const double y = std::log(std::fabs(c[i]));
            n += 1;
            sx += x;
            sxx += x * x;
            sy += y;
            sxy += x * y;
        }
    }
    *s = n > 1 ? std::exp(-(n * sxy - sx * sy) / (n * sxx - sx * sx)) : 1.0;
    const std::size_t d = c.size() - 1;
    std::vector<double> w(d);
    for (std::size_t k = 0; k < d; ++k) {
        w[k] = std::pow(*s, static_cast<double>(k) - static_cast<double>(d)) * -c[k] / c[d];
    }
    return w;
}

TEST(CompanionQr, SpreadCoefficientsKeepABackwardErrorBelow1e13) {
    // c_i = N(0, 1) * 10^U(-8, 8) at degrees 20 and 100, on the matrix the
    // finder builds (its change of variable). The dense path, which the
    // finder takes at these degrees, is printed beside it.
    for (int n : {20, 100}) {
        Generator g(0x5ca1ed + static_cast<std::uint64_t>(n));
        for (int p = 0; p < 6; ++p) {
            std::vector<double> c = normalCoefficients(n, g.next());
            for (double& v : c) {
                v *= std::pow(10.0, 16.0 * g.unit() - 8.0);
            }
            double s = 1.0;
            const Spectrum sp = structured(scaledLastColumn(c, &s));
            ASSERT_TRUE(sp.converged);
            double worst = 0.0;
            for (const Complex& z : sp.z) {
                worst = std::max(worst, backwardError(c, s * z));
            }
            EXPECT_LE(worst, 1e-13) << "degree " << n << ", polynomial " << p;
            double worstDense = 0.0;
            for (const Complex& z : dense(scaledLastColumn(c, &s))) {
                worstDense = std::max(worstDense, backwardError(c, s * z));
            }
            std::printf("degree %d, spread, worst backward error: structured %.3g, dense %.3g\n",
                        n, worst, worstDense);
        }
    }
}

double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// err / (eps kappa) of every real root of the accuracy set, each paired with
// the nearest computed eigenvalue.
std::vector<double> conditionedErrors(bool structuredPath) {
    std::vector<double> ratios;
    for (const zul::accuracy::KnownRootPolynomial& p : zul::accuracy::knownRootPolynomials()) {
        double s = 1.0;
        const std::vector<double> w = scaledLastColumn(p.coefficients, &s);
        std::vector<Complex> z = structuredPath ? structured(w).z : dense(w);
        for (std::size_t i = 0; i < p.roots.size(); ++i) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const Complex& e : z) {
                nearest = std::min(nearest, std::abs(s * e - p.roots[i]));
            }
            const double kappa = zul::accuracy::conditionNumber(p, i);
            ratios.push_back(nearest / std::fabs(p.roots[i]) / (kEps * kappa));
        }
    }
    return ratios;
}

TEST(CompanionQr, IsAsAccurateAsTheDensePathOnTheAccuracySet) {
    // The polynomials of degree 3 to 20 with known roots that the dense
    // path's accuracy is measured on (tests/unit/companion_accuracy_test),
    // through the finder's scaling, both paths on the same matrices. Measured:
    // structured median 0.12, 90th percentile 0.35; dense 1.7 and 6.1
    // (without the Newton step the structured path's 90th percentile was 41:
    // its small roots beside large ones were eps times the large ones off).
    const std::vector<double> ours = conditionedErrors(true);
    const std::vector<double> theirs = conditionedErrors(false);
    for (double q : {0.5, 0.9}) {
        EXPECT_LE(quantile(ours, q), 1.1 * quantile(theirs, q)) << q;
    }
    std::printf("err / (eps kappa), structured / dense: median %.3g / %.3g, 90th %.3g / %.3g\n",
                quantile(ours, 0.5), quantile(theirs, 0.5), quantile(ours, 0.9),
                quantile(theirs, 0.9));
}

TEST(CompanionQr, KeepsDoubleRootsNearlyRealAsOftenAsTheDensePath) {
    // The measurement behind the real tolerance of option 0 (1e-5): random
    // polynomials of degree 3 to 10 with roots in [-10, 10], one of them
    // double (at least 0.1 from 0); a double root is lost when the
    // iteration splits it into a pair with |Im z| > 1e-5 |z|. The dense path
    // loses 0.5 % of them (here 8 of 2000), the structured one 2.
    Generator g(0xd0b1e);
    int lostStructured = 0;
    int lostDense = 0;
    int total = 0;
    for (int d = 3; d <= 10; ++d) {
        for (int trial = 0; trial < 250; ++trial) {
            std::vector<double> roots;
            double twice = 0.0;
            do {
                twice = 10.0 * g.symmetric();
            } while (std::fabs(twice) < 0.1);
            roots.push_back(twice);
            roots.push_back(twice);
            while (static_cast<int>(roots.size()) < d) {
                roots.push_back(10.0 * g.symmetric());
            }
            const std::vector<double> c = zul::accuracy::expand(roots, 1.0);
            double s = 1.0;
            const std::vector<double> w = scaledLastColumn(c, &s);
            const auto lost = [&](const std::vector<Complex>& z) {
                // The two eigenvalues nearest the double root, copied into a
                // fixed pair (a sorted copy of the whole vector made GCC 12 at
                // -O3 see an empty vector's null data in near[0]).
                std::array<Complex, 2> near{};
                std::partial_sort_copy(z.begin(), z.end(), near.begin(), near.end(),
                                       [&](Complex a, Complex b) {
                                           return std::abs(s * a - twice) <
                                                  std::abs(s * b - twice);
                                       });
                return std::fabs(near[0].imag()) > 1e-5 * std::abs(near[0]) ||
                       std::fabs(near[1].imag()) > 1e-5 * std::abs(near[1]);
            };
            lostStructured += lost(structured(w).z) ? 1 : 0;
            lostDense += lost(dense(w)) ? 1 : 0;
            ++total;
        }
    }
    std::printf("double roots lost: structured %d, dense %d of %d\n", lostStructured, lostDense,
                total);
    EXPECT_LE(lostStructured, std::max(lostDense, total / 200) + 2);
}

}  // namespace
