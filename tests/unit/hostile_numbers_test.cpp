// What NaN, infinities, signed zeros, subnormals, extreme magnitudes, empty
// or negative counts and a huge degree give, function by function. Each test
// backs a row of docs/hostile-numbers.md, which names it. None of these
// inputs may make a call hang: a watchdog ends the program if one test takes
// longer than its limit (scaled by ZUL_TEST_TIME_SCALE for slow runners such
// as valgrind).
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "unit/root_vector.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::RootVector;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kSub = std::numeric_limits<double>::denorm_min();

// Ends the program if the test in which it lives runs past its limit: a hang
// would otherwise only be seen as the test runner's timeout, without a name.
class Watchdog {
public:
    explicit Watchdog(double seconds) {
        const char* scale = std::getenv("ZUL_TEST_TIME_SCALE");
        const double limit = seconds * (scale != nullptr ? std::atof(scale) : 1.0);
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        thread_ = std::thread([this, limit, name] {
            std::unique_lock lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::duration<double>(limit), [this] { return finished_; })) {
                std::fprintf(stderr, "%s: still running after %.0f s, taken as a hang\n", name, limit);
                std::abort();
            }
        });
    }
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

class Hostile : public ::testing::Test {
protected:
    Watchdog watchdog_{30.0};
};

// The huge-degree eigenvalue problem takes seconds by itself.
class HostileSlow : public ::testing::Test {
protected:
    Watchdog watchdog_{600.0};
};

struct Quadratic {
    std::int32_t status;
    std::int32_t count;
    double x1, x2;
};

Quadratic quadratic(double a, double b, double c) {
    Quadratic q{0, -1, 99.0, 99.0};
    q.status = cmath_solveQuadratic(a, b, c, &q.x1, &q.x2, &q.count);
    return q;
}

std::vector<double> cubic(double a, double b, double c) {
    RootVector roots({5.0});
    EXPECT_EQ(cmath_solveCubic(a, b, c, roots.get()), 0);
    return roots.values();
}

std::vector<double> quartic(double a, double b, double c, double d) {
    RootVector roots({5.0});
    EXPECT_EQ(cmath_solveQuartic(a, b, c, d, roots.get()), 0);
    return roots.values();
}

std::vector<double> dispatched(double a, double b, double c, double d, double e) {
    RootVector roots({5.0});
    EXPECT_EQ(cmath_solveMaxDegreeQuartic(a, b, c, d, e, roots.get()), 0);
    return roots.values();
}

double linearTerm(double c, double k) {
    double x = 99.0;
    EXPECT_EQ(cmath_solveForYEqualsXPlusXXXKMinusC(c, k, &x), 0);
    return x;
}

struct Numerical {
    std::int32_t status;
    std::vector<double> roots;
};

Numerical numerical(const std::vector<double>& coefficients) {
    RootVector input;
    for (double c : coefficients) EXPECT_EQ(cstd_vectord_pushBack(input.get(), &c), 0);
    RootVector roots({5.0});
    const std::int32_t status = cmath_solvePolynomialNumerically(input.get(), roots.get());
    return Numerical{status, roots.values()};
}

struct Fit {
    std::int32_t status;
    double a3 = 99.0, a2 = 99.0, a1 = 99.0, a0 = 99.0;
    bool untouched() const { return a3 == 99.0 && a2 == 99.0 && a1 == 99.0 && a0 == 99.0; }
};

Fit fit(const std::vector<cmath_vect>& points, std::int32_t count) {
    Fit f{0};
    f.status = cmath_fitThirdOrderPolynomial(points.empty() ? nullptr : points.data(), count, &f.a3,
                                             &f.a2, &f.a1, &f.a0);
    return f;
}

Fit fitVector(const std::vector<cmath_vect>& points) {
    cstd_vector_cmath_vect vector{};
    EXPECT_EQ(cstd_vector_cmath_vect_constructFromArray(&vector, points.data(),
                                                        static_cast<std::int64_t>(points.size())), 0);
    Fit f{0};
    f.status = cmath_fitThirdOrderPolynomialVector(&vector, &f.a3, &f.a2, &f.a1, &f.a0);
    (void)cstd_vector_cmath_vect_destruct(&vector);
    return f;
}

bool allNaN(const std::vector<double>& v) {
    for (double x : v) {
        if (!std::isnan(x)) return false;
    }
    return true;
}

// ---- cmath_solveQuadratic ------------------------------------------------

TEST_F(Hostile, QuadraticNaN) {
    for (const Quadratic& q : {quadratic(kNaN, 1, 1), quadratic(1, kNaN, 1), quadratic(1, 1, kNaN)}) {
        EXPECT_EQ(q.status, 0);
        EXPECT_EQ(q.count, 2);
        EXPECT_TRUE(std::isnan(q.x1) && std::isnan(q.x2));
    }
    // a = b = 0 is singular whatever c is.
    const Quadratic singular = quadratic(0, 0, kNaN);
    EXPECT_EQ(singular.status, CMATH_E_SINGULAR);
    EXPECT_EQ(singular.count, 0);
    EXPECT_EQ(bits(singular.x1), 0U);
}

TEST_F(Hostile, QuadraticInfinity) {
    const Quadratic b = quadratic(1, kInf, 1);
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(bits(b.x1), bits(-0.0));
    EXPECT_EQ(b.x2, -kInf);
    // An infinite c makes D = -inf, which the tolerance -inf does not
    // exceed: counted as a double root.
    const Quadratic c = quadratic(1, 1, kInf);
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c.x1, -0.5);
    const Quadratic cNeg = quadratic(1, 1, -kInf);
    EXPECT_EQ(cNeg.count, 2);
    EXPECT_TRUE(std::isnan(cNeg.x1));
    EXPECT_EQ(cNeg.x2, -kInf);
    const Quadratic a = quadratic(kInf, 1, 1);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(bits(a.x1), bits(-0.0));
}

TEST_F(Hostile, QuadraticSignedZeros) {
    EXPECT_EQ(quadratic(-0.0, -0.0, 1).status, CMATH_E_SINGULAR);
    const Quadratic linear = quadratic(-0.0, 2, 4);
    EXPECT_EQ(linear.count, 1);
    EXPECT_EQ(linear.x1, -2.0);
    const Quadratic zero = quadratic(1, 0, -0.0);
    EXPECT_EQ(zero.count, 1);
    EXPECT_EQ(bits(zero.x1), bits(-0.0));
}

TEST_F(Hostile, QuadraticSubnormal) {
    const Quadratic small = quadratic(1, kSub, -kSub);
    EXPECT_EQ(small.count, 2);
    EXPECT_EQ(small.x1, std::ldexp(1.0, -537));
    EXPECT_EQ(small.x2, -std::ldexp(1.0, -537));
    // A subnormal leading coefficient: one root -1, the other overflows.
    const Quadratic lead = quadratic(kSub, 1, 1);
    EXPECT_EQ(lead.count, 2);
    EXPECT_EQ(lead.x1, -1.0);
    EXPECT_EQ(lead.x2, -kInf);
    // All three subnormal: D underflows to 0 and the formula gives a double
    // root -0.0 that x^2 + x + 1, scaled down, does not have; the check
    // catches it and the exactly scaled formula says no real root.
    const Quadratic all = quadratic(kSub, kSub, kSub);
    EXPECT_EQ(all.count, 0);
    EXPECT_EQ(bits(all.x1), bits(0.0));
    // A subnormal b alone: the linear root overflows.
    EXPECT_EQ(quadratic(0, kSub, 1).x1, -kInf);
}

TEST_F(Hostile, QuadraticExtremeMagnitudes) {
    // b*b and 4ac overflow: D = inf - inf gives NaN roots, which the check
    // rejects; scaled exactly, x^2 + x + 1 has no real root.
    const Quadratic huge = quadratic(kMax, kMax, kMax);
    EXPECT_EQ(huge.count, 0);
    // b*b overflows alone: the formula's inf and 0 are replaced by the roots
    // of the scaled equation, MAX and 1/MAX (a subnormal, to rounding).
    const Quadratic wide = quadratic(1, -kMax, 1);
    EXPECT_EQ(wide.count, 2);
    EXPECT_EQ(wide.x1, kMax);
    EXPECT_NEAR(wide.x2 * kMax, 1.0, 1e-15);
    // Everything near 1e-300: D underflows and the formula's double root
    // -0.5 is no root; x^2 + x + 1 has none.
    const Quadratic tiny = quadratic(1e-300, 1e-300, 1e-300);
    EXPECT_EQ(tiny.count, 0);
    // Scaled alike, but within range: the ordinary roots.
    const Quadratic scaled = quadratic(1e-150, -3e-150, 2e-150);
    EXPECT_EQ(scaled.count, 2);
    EXPECT_NEAR(scaled.x1, 2.0, 1e-15);
    EXPECT_NEAR(scaled.x2, 1.0, 1e-15);
}

// ---- cmath_solveCubic ----------------------------------------------------

TEST_F(Hostile, CubicNaN) {
    for (const auto& roots : {cubic(kNaN, 0, 0), cubic(0, kNaN, 0), cubic(0, 0, kNaN)}) {
        EXPECT_EQ(roots.size(), 3U);  // the repeated-root form
        EXPECT_TRUE(allNaN(roots));
    }
}

TEST_F(Hostile, CubicInfinity) {
    EXPECT_TRUE(allNaN(cubic(kInf, 0, 0)));
    EXPECT_TRUE(allNaN(cubic(0, kInf, 0)));
    EXPECT_EQ(cubic(0, 0, kInf), (std::vector<double>{-kInf, kInf, kInf}));
    EXPECT_EQ(cubic(0, 0, -kInf), (std::vector<double>{kInf, -kInf, -kInf}));
}

TEST_F(Hostile, CubicSignedZeros) {
    EXPECT_EQ(bits(cubic(-0.0, -0.0, -0.0)), bits({0.0, 0.0, 0.0}));
    EXPECT_EQ(bits(cubic(0.0, 0.0, 0.0)), bits({-0.0, 0.0, 0.0}));
}

TEST_F(Hostile, CubicSubnormal) {
    // x^3 + S (x^2 + x + 1): the closed form's -0.0, 0, 0 are no roots; the
    // scaled cubic gives its one real root, -S^(1/3) to rounding.
    const std::vector<double> sub = cubic(kSub, kSub, kSub);
    ASSERT_EQ(sub.size(), 1U);
    EXPECT_NEAR(sub[0] / -std::cbrt(kSub), 1.0, 1e-14);
    // x^3 + 1e-300 (x^2 + x + 1), one real root near -1e-100: Q^3 and R^2
    // underflow to 0 and the repeated-root form gives values that are no
    // roots; repaired, the one real root.
    const std::vector<double> tiny = cubic(1e-300, 1e-300, 1e-300);
    ASSERT_EQ(tiny.size(), 1U);
    EXPECT_NEAR(tiny[0] / -1e-100, 1.0, 1e-14);
}

TEST_F(Hostile, CubicExtremeMagnitudes) {
    // c * 27 overflows: the closed form's infinite values are repaired into
    // the cube root of the constant, about 5.6e102.
    const std::vector<double> max = cubic(0, 0, -kMax);
    ASSERT_EQ(max.size(), 1U);
    EXPECT_NEAR(max[0] / std::cbrt(kMax), 1.0, 1e-15);
    // Q^3 overflows: D and tol are infinite, the repeated-root form gives
    // -0.0, 0, 0 and misses the roots +-1e100 of x^3 - 1e200 x; the
    // completeness check finds the real pair: smallest, largest, middle.
    EXPECT_EQ(bits(cubic(0, -1e200, 0)), bits({-1e100, 1e100, -0.0}));
    // x^2 (x + 1e200): the double root 0 and the simple root -1e200.
    EXPECT_EQ(bits(cubic(1e200, 0, 0)), bits({-1e200, -0.0, -0.0}));
    // Within range a huge constant is fine: x^3 - 1e150.
    const std::vector<double> big = cubic(0, 0, -1e150);
    ASSERT_EQ(big.size(), 1U);
    EXPECT_NEAR(big[0] / 1e50, 1.0, 1e-14);
}

// ---- cmath_solveQuartic --------------------------------------------------

TEST_F(Hostile, QuarticNaN) {
    EXPECT_TRUE(quartic(kNaN, 0, 0, 0).empty());
    EXPECT_TRUE(quartic(0, 0, 0, kNaN).empty());
    EXPECT_TRUE(quartic(1, kNaN, -3, 2).empty());
}

TEST_F(Hostile, QuarticInfinity) {
    EXPECT_TRUE(quartic(kInf, 0, 0, 0).empty());
    EXPECT_TRUE(quartic(0, 0, 0, kInf).empty());
    // x^4 - inf: the biquadratic exit, r = sqrt(sqrt(inf)).
    EXPECT_EQ(quartic(0, 0, 0, -kInf), (std::vector<double>{kInf, -kInf}));
}

TEST_F(Hostile, QuarticSignedZeros) {
    // x^4 = 0 with every zero negative: the fourfold root, four times.
    EXPECT_EQ(bits(quartic(-0.0, -0.0, -0.0, -0.0)), bits({0.0, 0.0, 0.0, 0.0}));
}

TEST_F(Hostile, QuarticSubnormal) {
    // x^4 - 5e-324: the biquadratic test's 1e-14 |d| underflows to 0, and
    // Ferrari's steps lose the roots +-1.5e-81; the count shows them missing
    // and the scaled factors give them.
    EXPECT_EQ(bits(quartic(0, 0, 0, -kSub)), bits({-0x1.6a09e667f3bcdp-269, 0x1.6a09e667f3bccp-269}));
    // No real root at all.
    EXPECT_TRUE(quartic(kSub, kSub, kSub, kSub).empty());
}

TEST_F(Hostile, QuarticExtremeMagnitudes) {
    const std::vector<double> huge = quartic(0, 0, 0, -kMax);
    ASSERT_EQ(huge.size(), 2U);
    EXPECT_NEAR(huge[0] / std::sqrt(std::sqrt(kMax)), 1.0, 1e-15);
    EXPECT_EQ(huge[1], -huge[0]);
    // The resolvent's coefficients overflow (1e200 squared) or underflow
    // (1e-300 squared) and Ferrari's steps lose the real roots; the factors,
    // scaled by a power of two, give +-1e-75, and +-1e100 of x^4 - 1e200 x^2
    // + 1, whose roots +-1e-100 are too far below those to survive the one
    // scaling: the isolation, the last resort, gives all four.
    EXPECT_EQ(bits(quartic(0, -1e200, 0, 1)),
              bits({-0x1.249ad2594c37dp+332, -0x1.bff2ee48e053p-333, 0x1.bff2ee48e053p-333,
                    0x1.249ad2594c37dp+332}));
    EXPECT_EQ(bits(quartic(1e-300, 0, 0, -1e-300)),
              bits({-0x1.cf2b1970e7258p-250, 0x1.cf2b1970e7258p-250}));
    // Roots -1.8e308 and -1: the small one's factor underflows in the scaling
    // and the large one's pair with it is left out; the isolation gives both.
    EXPECT_EQ(bits(quartic(kMax, kMax, kMax, kMax)), bits({-kMax, -1.0}));
}

// The resolvent cubic's root can come out a few hundred eps off (Cardano's
// cancellation, or a root small next to the resolvent's scale), so that
// R2 = y + q falls below -1e-14 |q - y| and the only usable resolvent root is
// skipped; the quartic then tries its largest resolvent root again with
// R2 = 0, and the real roots are kept.
TEST_F(Hostile, QuarticKeepsTheRealRootsWhenTheResolventIsInexact) {
    // x^4 - 5x^2 - 2: x^2 = (5 + sqrt(33)) / 2, x = +-2.3452; the resolvent
    // root -5 comes out as -5.0000000000003322.
    EXPECT_EQ(quartic(0, -5, 0, -2).size(), 2U);
    // (x^2 - x)^2 = 3, and x^4 + x^2 - 8x - 2^110 (roots near +-1.9e8).
    EXPECT_EQ(quartic(-2, 1, 0, -3).size(), 2U);
    EXPECT_EQ(quartic(0, 1, -8, -std::ldexp(1.0, 110)).size(), 2U);
}

// ---- cmath_solveMaxDegreeQuartic -----------------------------------------

TEST_F(Hostile, DispatcherNaN) {
    // A NaN magnitude is never above the scale: the coefficient counts as
    // negligible and the rest is solved, here x^3 - 3x^2 + 2x.
    const std::vector<double> lower = dispatched(kNaN, 1, -3, 2, 0);
    ASSERT_EQ(lower.size(), 3U);
    EXPECT_EQ(lower[0], 0.0);
    EXPECT_NEAR(lower[1], 2.0, 1e-15);
    EXPECT_NEAR(lower[2], 1.0, 1e-15);
    EXPECT_TRUE(dispatched(1, kNaN, 0, 0, -1).empty());
    EXPECT_TRUE(dispatched(kNaN, kNaN, kNaN, kNaN, kNaN).empty());
    EXPECT_TRUE(dispatched(0, 0, 0, 0, kNaN).empty());
}

TEST_F(Hostile, DispatcherInfinity) {
    // The scale is infinite and no magnitude exceeds it: no root.
    EXPECT_TRUE(dispatched(kInf, 0, 0, 0, 1).empty());
    EXPECT_TRUE(dispatched(0, 0, -kInf, 0, 1).empty());
    EXPECT_TRUE(dispatched(1, -10, 35, -50, kInf).empty());
}

TEST_F(Hostile, DispatcherSignedZeros) {
    EXPECT_TRUE(dispatched(-0.0, -0.0, -0.0, -0.0, -0.0).empty());
    EXPECT_EQ(dispatched(-0.0, -0.0, -0.0, 2, 4), (std::vector<double>{-2.0}));
}

TEST_F(Hostile, DispatcherSubnormal) {
    EXPECT_EQ(dispatched(kSub, 0, 1, -3, 2), (std::vector<double>{2.0, 1.0}));
    // All five subnormal: the scale underflows to 0, the quartic
    // x^4 + x^3 + x^2 + x + 1 is solved and has no real root.
    EXPECT_TRUE(dispatched(kSub, kSub, kSub, kSub, kSub).empty());
    EXPECT_EQ(dispatched(0, 0, 0, kSub, kSub), (std::vector<double>{-1.0}));
}

TEST_F(Hostile, DispatcherExtremeMagnitudes) {
    // Dividing by the leading coefficient brings both ends back to x^4 - 1.
    EXPECT_EQ(dispatched(kMax, 0, 0, 0, -kMax), (std::vector<double>{1.0, -1.0}));
    EXPECT_EQ(dispatched(1e-300, 0, 0, 0, -1e-300), (std::vector<double>{1.0, -1.0}));
}

// ---- cmath_solveForYEqualsXPlusXXXKMinusC ----------------------------------

TEST_F(Hostile, LinearTermNaN) {
    EXPECT_TRUE(std::isnan(linearTerm(kNaN, 1)));
    EXPECT_TRUE(std::isnan(linearTerm(1, kNaN)));
    EXPECT_TRUE(std::isnan(linearTerm(kNaN, -1)));
}

TEST_F(Hostile, LinearTermInfinity) {
    EXPECT_EQ(linearTerm(kInf, 1), kInf);
    EXPECT_EQ(linearTerm(-kInf, 1), -kInf);
    EXPECT_EQ(linearTerm(kInf, -1), -kInf);
    // k = +inf: the Cardano quantities are NaN and x = c is kept.
    EXPECT_EQ(linearTerm(1, kInf), 1.0);
    // k = -inf: the cubic solver's root of x^3 + x/k - c/k, -0.0.
    EXPECT_EQ(bits(linearTerm(1, -kInf)), bits(-0.0));
}

TEST_F(Hostile, LinearTermSignedZeros) {
    EXPECT_EQ(linearTerm(1, -0.0), 1.0);
    EXPECT_EQ(bits(linearTerm(-0.0, -0.0)), bits(-0.0));
    EXPECT_EQ(linearTerm(-0.0, 1), 0.0);
    EXPECT_EQ(linearTerm(0.0, -1), 0.0);
}

TEST_F(Hostile, LinearTermSubnormal) {
    EXPECT_EQ(linearTerm(1, kSub), 1.0);
    EXPECT_EQ(linearTerm(kSub, 1), kSub);
    EXPECT_EQ(linearTerm(2, -1e-300), 2.0);
}

// For a negative k below about -1/DBL_MAX (subnormal), t = -1/(3k) and
// -0.5/k overflow, r is inf / inf = NaN, and the cubic solver, given
// 1/k = -inf, returns NaN; x = c (whose residual |k c^3| is below the
// smallest double) is given instead.
TEST_F(Hostile, LinearTermTinyNegativeKGivesC) {
    EXPECT_EQ(linearTerm(1, -kSub), 1.0);
    EXPECT_EQ(linearTerm(2, -1e-310), 2.0);
    // A normal k whose c/k overflows: r is inf/inf, the cubic solver meets an
    // infinite constant term and gives an infinite root; the middle root is c
    // to within |k c^3| (about 1e-303), so c is the answer.
    EXPECT_EQ(linearTerm(-29.9, -3.2e-308), -29.9);
    EXPECT_EQ(linearTerm(1e10, -1e-300), 1e10);
}

TEST_F(Hostile, LinearTermExtremeMagnitudes) {
    // 27 c^2 overflows in the Cardano form, and so does the root, although
    // the true one (about 5.6e102, or 1e200) is representable; the bound
    // |k c^3| is infinite too, so the infinite candidate was taken. The
    // check finds it unsound and the bracketed Newton iteration gives the
    // root, exact to rounding.
    EXPECT_EQ(bits(linearTerm(kMax, 1)), bits(0x1.428a2f98d728ap+341));
    EXPECT_EQ(bits(linearTerm(1e300, 1e-300)), bits(0x1.4e718d7d7625ap+664));
    // k < 0: the cubic solver's root, which it repairs by scaling.
    EXPECT_EQ(bits(linearTerm(kMax, -1)), bits(-0x1.428a2f98d728bp+341));
    // Within range: c = 1e10 with a tiny negative k is nearly c.
    EXPECT_NEAR(linearTerm(1e10, -1e-30) / 1e10, 1.0, 1e-9);
    // A huge positive k: the quantities under- and overflow and x = c was
    // kept; repaired to the root near k^(-1/3).
    EXPECT_EQ(bits(linearTerm(1, kMax)), bits(0x1.965fea53d6e3cp-342));
    // A huge negative k: the cubic solver's root, finite and tiny, which it
    // repairs by scaling.
    EXPECT_EQ(bits(linearTerm(1, -kMax)), bits(-0x1.965fea53d6e3cp-342));
}

// ---- cmath_solvePolynomialNumerically --------------------------------------

TEST_F(Hostile, NumericalFewCoefficients) {
    for (const Numerical& n : {numerical({}), numerical({5.0}), numerical({-0.0, -0.0})}) {
        EXPECT_EQ(n.status, 0);
        EXPECT_TRUE(n.roots.empty());
    }
}

TEST_F(Hostile, NumericalNaN) {
    // Degree 1 takes no matrix: the root is NaN.
    const Numerical degreeOne = numerical({kNaN, 1});
    EXPECT_EQ(degreeOne.status, 0);
    ASSERT_EQ(degreeOne.roots.size(), 1U);
    EXPECT_TRUE(std::isnan(degreeOne.roots[0]));
    // Otherwise the scale and the matrix are NaN (a NaN leading coefficient
    // is not dropped), and the eigenvalue call refuses the matrix.
    for (const auto& c : {std::vector<double>{1, 2, kNaN}, std::vector<double>{1, kNaN, 1}}) {
        const Numerical n = numerical(c);
        EXPECT_EQ(n.status, CMATH_NMMATRIX_E_NONFINITE);
        EXPECT_TRUE(n.roots.empty());
    }
}

TEST_F(Hostile, NumericalInfinity) {
    EXPECT_EQ(bits(numerical({1, kInf}).roots), bits(std::vector<double>{-0.0}));
    EXPECT_EQ(numerical({kInf, 1}).roots, (std::vector<double>{-kInf}));
    EXPECT_EQ(numerical({1, kInf, 1}).status, CMATH_NMMATRIX_E_NONFINITE);
    // An infinite leading coefficient alone: s = 1, a last column of zeros.
    const Numerical alone = numerical({0, 0, kInf});
    EXPECT_EQ(alone.status, 0);
    EXPECT_EQ(alone.roots.size(), 2U);
    for (double r : alone.roots) EXPECT_EQ(r, 0.0);
}

TEST_F(Hostile, NumericalSignedZeros) {
    // -0.0 leading coefficients are dropped like 0.0.
    const Numerical n = numerical({-4, 0, 1, -0.0, 0.0});
    EXPECT_EQ(n.status, 0);
    ASSERT_EQ(n.roots.size(), 2U);
    EXPECT_NEAR(std::fabs(n.roots[0]), 2.0, 1e-14);
    EXPECT_NEAR(n.roots[0] + n.roots[1], 0.0, 1e-14);
}

TEST_F(Hostile, NumericalSubnormal) {
    // A subnormal leading coefficient: the scale brings the roots of
    // 5e-324 x^2 - 1, +-4.5e161, back.
    const Numerical lead = numerical({-1, 0, kSub});
    EXPECT_EQ(lead.status, 0);
    ASSERT_EQ(lead.roots.size(), 2U);
    EXPECT_NEAR(std::fabs(lead.roots[0]) / (1.0 / std::sqrt(kSub)), 1.0, 1e-12);
    // A subnormal constant: pow(s, -N) overflows, and the element is formed
    // in split exponents instead: x^2 - 5e-324 has the roots +-2.2e-162,
    // x^2 + 5e-324 none that are real.
    const Numerical constant = numerical({-kSub, 0, 1});
    EXPECT_EQ(constant.status, 0);
    ASSERT_EQ(constant.roots.size(), 2U);
    EXPECT_NEAR(std::fabs(constant.roots[0]) / std::sqrt(kSub), 1.0, 1e-12);
    EXPECT_NEAR(constant.roots[0] + constant.roots[1], 0.0, 1e-12 * std::sqrt(kSub));
    const Numerical complex = numerical({kSub, 0, 1});
    EXPECT_EQ(complex.status, 0);
    EXPECT_TRUE(complex.roots.empty());
}

TEST_F(Hostile, NumericalExtremeMagnitudes) {
    const Numerical big = numerical({-kMax, 0, 1});
    ASSERT_EQ(big.roots.size(), 2U);
    EXPECT_NEAR(std::fabs(big.roots[0]) / std::sqrt(kMax), 1.0, 1e-14);
    const Numerical small = numerical({-1, 0, kMax});
    ASSERT_EQ(small.roots.size(), 2U);
    EXPECT_NEAR(std::fabs(small.roots[0]) * std::sqrt(kMax), 1.0, 1e-14);
    // Magnitudes 600 decades apart: s^-4 = 1e600 leaves the double range,
    // the element (-1e-300 * 1e600) / 1e300 = -1 does not. x^4 = 1e-600
    // has the real roots +-1e-150, x^4 = -1e-600 none.
    const Numerical apart = numerical({-1e-300, 0, 0, 0, 1e300});
    EXPECT_EQ(apart.status, 0);
    ASSERT_EQ(apart.roots.size(), 2U);
    for (double r : apart.roots) EXPECT_NEAR(std::fabs(r) / 1e-150, 1.0, 1e-14);
    const Numerical complex = numerical({1e-300, 0, 0, 0, 1e300});
    EXPECT_EQ(complex.status, 0);
    EXPECT_TRUE(complex.roots.empty());
}

// Right roots that the eigenvalue check cannot measure: the companion
// column reaches beyond 2^400 (the finder's scale cannot bring -4.5e307 x
// near the others), where evaluating p in double meets overflow and the
// worst backward error comes out above the bound. The check's verdict is
// no measure there, so the result stands with status 0 (the roots -1.3e-307
// and +-4.46e154 are right to rounding) instead of failing the call.
TEST_F(Hostile, NumericalUnmeasurableColumnKeepsItsRoots) {
    const Numerical got =
        numerical({-6, -4.4980761661236473e+307, 198.83699994264944, 0.022590416816107489});
    EXPECT_EQ(got.status, 0);
    const double right[] = {-0x1.a9fe7601d0c60p+513, -0x1.7fac015a92a90p-1020,
                            0x1.a9fe7601d0c60p+513};
    ASSERT_EQ(got.roots.size(), 3U);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(got.roots[k] / right[k], 1.0, 1e-15) << k;
}

// Degree 1000 and beyond, where pow(s, k - N) leaves the range of double
// though the element it scales does not; each used to be refused as
// NONFINITE: a zero coefficient beside an infinite power (NaN), and all
// coefficients +-DBL_MAX (s a little above 1, s^-1000 * DBL_MAX overflows).
TEST_F(HostileSlow, NumericalPowerOutOfRangeAtHighDegree) {
    {
        // x^698 (10 x^2 + x + 1): 698 zeros, and a complex pair.
        std::vector<double> c(701, 0.0);
        c[698] = 1.0;
        c[699] = 1.0;
        c[700] = 10.0;
        const Numerical n = numerical(c);
        EXPECT_EQ(n.status, 0);
        ASSERT_EQ(n.roots.size(), 698U);
        for (double r : n.roots) EXPECT_EQ(r, 0.0);
    }
    {
        std::vector<double> c(1001);
        std::uint64_t state = 7;
        for (double& v : c) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            v = (state >> 63) != 0 ? kMax : -kMax;
        }
        const Numerical n = numerical(c);
        EXPECT_EQ(n.status, 0);
        EXPECT_FALSE(n.roots.empty());
        // Roots of a polynomial with coefficients +-1: on the unit circle
        // or near it.
        for (double r : n.roots) EXPECT_NEAR(std::fabs(r), 1.0, 0.5);
    }
    {
        // Monic, roots uniform in [-1, 1]: coefficients from about 1e57
        // down to the subnormal range, dozens of them rounded to 0.
        std::vector<long double> p(1, 1.0L);
        std::uint64_t state = 11;
        for (int k = 0; k < 1000; ++k) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const long double root = static_cast<long double>(state >> 11) * 0x1p-52L - 1.0L;
            std::vector<long double> q(p.size() + 1, 0.0L);
            for (std::size_t i = 0; i < p.size(); ++i) {
                q[i + 1] += p[i];
                q[i] -= root * p[i];
            }
            p = q;
        }
        const std::vector<double> c(p.begin(), p.end());
        const Numerical n = numerical(c);
        EXPECT_EQ(n.status, 0);
        EXPECT_FALSE(n.roots.empty());
        // Rounding the coefficients moves the roots far (some leave [-1,
        // 1]); each reported one is a root of the stored coefficients:
        // backward error |p(x)| / sum |c_i| |x|^i below 4 n eps.
        for (double r : n.roots) {
            const bool reversed = std::fabs(r) > 1.0;
            const auto x = static_cast<long double>(r);
            const long double v = reversed ? 1.0L / x : x;
            long double value = 0.0L;
            long double bound = 0.0L;
            for (std::size_t j = 0; j < c.size(); ++j) {
                const auto ck = static_cast<long double>(c[reversed ? j : c.size() - 1 - j]);
                value = value * v + ck;
                bound = bound * std::fabs(v) + std::fabs(ck);
            }
            // (0 is an exact root where the constant term rounded to 0.)
            EXPECT_LE(bound > 0.0L ? static_cast<double>(std::fabs(value) / bound) : 0.0, 4000 * 0x1p-52)
                << r;
        }
    }
}

TEST_F(HostileSlow, NumericalHugeDegree) {
    // x^2000 - 1: a 2000 x 2000 eigenvalue problem; its real roots are +-1.
    std::vector<double> c(2001, 0.0);
    c[0] = -1;
    c[2000] = 1;
    const Numerical n = numerical(c);
    EXPECT_EQ(n.status, 0);
    ASSERT_EQ(n.roots.size(), 2U);
    for (double r : n.roots) EXPECT_NEAR(std::fabs(r), 1.0, 1e-12);
}

TEST_F(Hostile, NumericalHugeRunOfZeroLeads) {
    // 1 followed by 1999 zero leading coefficients: no root, and no deep
    // recursion (the whole run is dropped by one copy).
    std::vector<double> c(2000, 0.0);
    c[0] = 1;
    const Numerical n = numerical(c);
    EXPECT_EQ(n.status, 0);
    EXPECT_TRUE(n.roots.empty());
}

// ---- cmath_fitThirdOrderPolynomial and its vector form ---------------------

const std::vector<cmath_vect> kCubicPoints = {{0, 1}, {1, 3}, {2, 11}, {3, 31}};

TEST_F(Hostile, FitCounts) {
    for (const Fit& f : {fit({}, 0), fit(kCubicPoints, -5), fit(kCubicPoints, 0), fitVector({})}) {
        EXPECT_EQ(f.status, CMATH_E_SINGULAR);
        EXPECT_TRUE(f.untouched());
    }
    // A million points: one pass, no allocation per point.
    std::vector<cmath_vect> many;
    for (int i = 0; i < 1000000; ++i) {
        const double x = i * 1e-6;
        many.push_back({x, 2 * x * x * x - x + 1});
    }
    const Fit f = fit(many, static_cast<std::int32_t>(many.size()));
    EXPECT_EQ(f.status, 0);
    EXPECT_NEAR(f.a3, 2.0, 1e-6);
    EXPECT_NEAR(f.a0, 1.0, 1e-6);
}

TEST_F(Hostile, FitNaNAndInfinity) {
    for (const cmath_vect bad : {cmath_vect{kNaN, 1}, cmath_vect{0, kNaN}, cmath_vect{kInf, 1},
                                 cmath_vect{0, -kInf}}) {
        std::vector<cmath_vect> points = kCubicPoints;
        points[0] = bad;
        for (const Fit& f : {fit(points, 4), fitVector(points)}) {
            EXPECT_EQ(f.status, CMATH_NMMATRIX_E_NONFINITE);  // no fallback
            EXPECT_TRUE(f.untouched());
        }
    }
}

TEST_F(Hostile, FitSignedZeros) {
    // y = x^3 + 2x through a point (-0.0, -0.0): the zeros count as zeros.
    const Fit f = fit({{-0.0, -0.0}, {1, 3}, {2, 12}, {3, 33}}, 4);
    EXPECT_EQ(f.status, 0);
    EXPECT_NEAR(f.a3, 1.0, 1e-12);
    EXPECT_NEAR(f.a2, 0.0, 1e-12);
    EXPECT_NEAR(f.a1, 2.0, 1e-12);
    EXPECT_NEAR(f.a0, 0.0, 1e-12);
}

TEST_F(Hostile, FitSubnormal) {
    // Subnormal x: every power above the first underflows and the systems
    // are singular; the repaired fit is y = x * 2^1074, beyond the range of
    // double in powers of x: the range status, nothing written.
    const Fit x = fit({{kSub, 1}, {2 * kSub, 2}, {3 * kSub, 3}, {4 * kSub, 4}}, 4);
    EXPECT_EQ(x.status, CMATH_NMMATRIX_E_RANGE);
    EXPECT_TRUE(x.untouched());
    // Subnormal y on ordinary x: coefficients of the order of the y values.
    const Fit y = fit({{0, kSub}, {1, kSub}, {2, kSub}, {3, kSub}}, 4);
    EXPECT_EQ(y.status, 0);
    EXPECT_LE(std::fabs(y.a0), 1e-300);
}

TEST_F(Hostile, FitExtremeMagnitudes) {
    // x near 1e60: x^6 overflows, the sums are infinite, and the repaired
    // fit gives the line y = x / 1e60.
    const Fit over = fit({{1e60, 1}, {2e60, 2}, {3e60, 3}, {4e60, 4}}, 4);
    EXPECT_EQ(over.status, 0);
    EXPECT_NEAR(over.a1 * 1e60, 1.0, 1e-12);
    EXPECT_NEAR(over.a0, 0.0, 1e-12);
    // Just within range, the equilibrated solve copes with x near 1e50 and
    // with x near 1e-60.
    EXPECT_EQ(fit({{1e50, 1}, {2e50, 2}, {3e50, 3}, {4e50, 4}}, 4).status, 0);
    EXPECT_EQ(fit({{1e-60, 1}, {2e-60, 2}, {3e-60, 3}, {4e-60, 4}}, 4).status, 0);
    // Huge y values: huge coefficients, finite.
    const Fit y = fit({{0, 1e300}, {1, 1e300}, {2, -1e300}, {3, 1e300}}, 4);
    EXPECT_EQ(y.status, 0);
    EXPECT_TRUE(std::isfinite(y.a3) && std::isfinite(y.a0));
}

}  // namespace
