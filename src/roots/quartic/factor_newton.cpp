// Real roots of x^4 + a*x^3 + b*x^2 + c*x + d from quadratic factors refined
// by Newton's method (roots/quartic/factor_newton.hpp).
//
// Why: Ferrari's closed form loses digits to cancellation in R^2 = y + q and
// in its factor discriminants whenever the roots differ much in size, and
// ends with roots that are not roots. Newton's method on the four factor
// coefficients converges quadratically from a rough split and leaves each
// factor's coefficients accurate to rounding, so each root has a backward
// error of a few ulps; the factors' own discriminants then decide which
// roots are real.
//
// Steps:
//   1. Scale by an exact power of two, x = 2^e t, with 2^e near the largest
//      of |a|, |b|^(1/2), |c|^(1/3), |d|^(1/4) (a bound on the roots): the
//      scaled coefficients are exact (barring underflow of one that is
//      negligible beside the others) and of order 1, so nothing below
//      overflows.
//   2. The largest real root y of the resolvent cubic
//      y^3 - b y^2 + (a c - 4d) y + (4bd - a^2 d - c^2), from the closed form
//      and polished by Newton's method on the cubic while its residual falls.
//      With it the quartic is (x^2 + l1 x + l3)^2 + d2 (x + l2)^2, l1 = a/2,
//      l3 = y/2, d2 = b - l1^2 - y <= 0 in exact arithmetic. l2 comes from
//      2 d2 l2 = c - a l3 or from d2 l2^2 = d - l3^2, whichever fits the
//      three equations best.
//   3. d2 < 0: the factors x^2 + (l1 +- g) x + (l3 +- g l2), g = sqrt(-d2).
//      The smaller beta is taken as d over the larger, and the smaller alpha
//      from whichever of its three equations fits best, to avoid the
//      cancellation in l1 +- g and l3 +- g l2. d2 about 0: also the split
//      (x^2 + l1 x + l3)^2 + d3 with d3 = d - l3^2 <= 0, which is
//      (x^2 + l1 x + l3 + sqrt(-d3))(x^2 + l1 x + l3 - sqrt(-d3)).
//   4. Newton's method on the four coefficients (the Jacobian solved by
//      Gaussian elimination with partial pivoting) while the relative
//      residual of the four equations falls; of the candidate splits, the
//      one that ends with the smaller residual. If that residual is still
//      above rounding, the other real resolvent roots are tried as well.
//   5. Each factor x^2 + alpha x + beta: with alpha^2 - 4 beta > 0 the root
//      of larger magnitude -(alpha + sign(alpha) sqrt(.))/2 and beta over it;
//      a discriminant of 0, or below zero by at most 1e-14 of the size of its
//      terms (the quartic solver's own tolerance), gives the double root
//      (0 - alpha)/2 twice (+0.0 for alpha = 0); below that, the factor has
//      no real root.
//   6. Each root, scaled back, gets up to four Newton steps on the caller's
//      quartic, each kept only if it lowers the backward error (a root that
//      the scaling's underflow of a tiny coefficient cost bits).
//
// Special cases:
//   d2 > 0 beyond rounding   (x^2 + l1 x + l3)^2 + d2 (x + l2)^2 is positive:
//                            no real root
//   all coefficients zero    no scaling; the fourfold root 0 (the caller
//                            never asks, since Ferrari's steps give it)
//   a singular Jacobian      (the factors share a root) the iteration stops
//                            where it is
#include "roots/quartic/factor_newton.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "roots/cubic/solve_cubic_array.hpp"
#include "roots/shared/backward_error.hpp"
#include "roots/shared/power_of_two.hpp"

namespace zulmthv::quartic {
namespace {

constexpr double kUnit = 1.1102230246251565e-16;  // DBL_EPSILON / 2
constexpr double kDoubleRootTolerance = 1e-14;
constexpr int kMaxNewtonSteps = 16;

// (x^2 + a1 x + b1)(x^2 + a2 x + b2)
struct Factors {
    double a1, b1, a2, b2;
};

struct Monic {
    double a, b, c, d;
};

// |sum - target| relative to the size of the terms (the target among them),
// 0 when they are all 0: a residual of rounding size reads as about u
// whatever the target, a zero one included.
double relative(double sum, double termSize, double target) noexcept {
    const double size = termSize + std::fabs(target);
    return size == 0.0 ? 0.0 : std::fabs(sum - target) / size;
}

// The relative residual of the four equations of a split.
double splitResidual(const Monic& q, const Factors& f) noexcept {
    const double p2 = f.a1 * f.a2;
    const double p11 = f.a1 * f.b2;
    const double p12 = f.a2 * f.b1;
    const double p0 = f.b1 * f.b2;
    return relative(f.a1 + f.a2, std::fabs(f.a1) + std::fabs(f.a2), q.a) +
           relative(f.b1 + f.b2 + p2, std::fabs(f.b1) + std::fabs(f.b2) + std::fabs(p2), q.b) +
           relative(p11 + p12, std::fabs(p11) + std::fabs(p12), q.c) +
           relative(p0, std::fabs(p0), q.d);
}

// The same for (x^2 + l1 x + l3)^2 + d2 (x + l2)^2 (the x^3 equation holds by
// construction).
double ldlResidual(const Monic& q, double d2, double l1, double l2, double l3) noexcept {
    const double sb = std::fabs(d2) + l1 * l1 + 2.0 * std::fabs(l3);
    const double tc1 = 2.0 * d2 * l2;
    const double tc2 = 2.0 * l1 * l3;
    const double td1 = d2 * l2 * l2;
    const double td2 = l3 * l3;
    return relative(d2 + l1 * l1 + 2.0 * l3, sb, q.b) +
           relative(tc1 + tc2, std::fabs(tc1) + std::fabs(tc2), q.c) +
           relative(td1 + td2, std::fabs(td1) + td2, q.d);
}

// The exponent e of 2^e near a bound on the roots; 0 when every coefficient
// is 0. The cube root is taken only where it can be the largest: where |c|
// is below (1 - 2^-20) m^3, m the largest of the other three (m within
// 2^+-300, so that m^3 is normal and its rounding relative), the cube root
// of |c| is below m by far more than cbrt's error, and the bound is m, with
// or without it.
int scaleExponent(double a, double b, double c, double d) noexcept {
    const double others =
        std::max({std::fabs(a), std::sqrt(std::fabs(b)), std::sqrt(std::sqrt(std::fabs(d)))});
    const bool cubeRootBelow =
        others >= 0x1p-300 && others <= 0x1p+300 &&
        std::fabs(c) <= ((others * others) * others) * (1.0 - 0x1p-20);
    const double bound = cubeRootBelow ? others : std::max(others, std::cbrt(std::fabs(c)));
    if (bound == 0.0 || !std::isfinite(bound)) {
        return 0;
    }
    if (bound >= 0x1p-1022) {
        // frexp's exponent of a normal double, from its bits.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &bound, sizeof bits);
        return static_cast<int>((bits >> 52) & 0x7ff) - 1022;
    }
    int e = 0;
    std::frexp(bound, &e);
    return e;
}

// Newton's method on y^3 + p2 y^2 + p1 y + p0 from y, while |f| falls.
double polishCubicRoot(double p2, double p1, double p0, double y) noexcept {
    double f = ((y + p2) * y + p1) * y + p0;
    for (int i = 0; i < 8 && f != 0.0; ++i) {
        const double slope = (3.0 * y + 2.0 * p2) * y + p1;
        if (slope == 0.0) {
            break;
        }
        const double next = y - f / slope;
        const double g = ((next + p2) * next + p1) * next + p0;
        if (!(std::fabs(g) < std::fabs(f))) {
            break;
        }
        y = next;
        f = g;
    }
    return y;
}

// Solves the 4 x 4 system m z = r in place by Gaussian elimination with
// partial pivoting; false when a pivot is 0 (or not finite). The loops are
// unrolled (their bounds are fixed), and the entries below a pivot, which
// nothing reads once their row's factor is taken, are not formed.
bool solve4(double m[4][4], double r[4]) noexcept {
#pragma GCC unroll 4
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
#pragma GCC unroll 4
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) {
                pivot = row;
            }
        }
        if (!(std::fabs(m[pivot][col]) > 0.0) || !std::isfinite(m[pivot][col])) {
            return false;
        }
        if (pivot != col) {
            std::swap(m[pivot], m[col]);
            std::swap(r[pivot], r[col]);
        }
#pragma GCC unroll 4
        for (int row = col + 1; row < 4; ++row) {
            const double factor = m[row][col] / m[col][col];
#pragma GCC unroll 4
            for (int k = col + 1; k < 4; ++k) {
                m[row][k] -= factor * m[col][k];
            }
            r[row] -= factor * r[col];
        }
    }
#pragma GCC unroll 4
    for (int row = 3; row >= 0; --row) {
        double sum = r[row];
#pragma GCC unroll 4
        for (int k = row + 1; k < 4; ++k) {
            sum -= m[row][k] * r[k];
        }
        r[row] = sum / m[row][row];
    }
    return true;
}

// Newton's method on the four equations while their residual falls, from f
// with its residual err; `*residual` receives the final one.
Factors refine(const Monic& q, Factors f, double err, double* residual) noexcept {
    for (int i = 0; i < kMaxNewtonSteps && err > 0.0; ++i) {
        double m[4][4] = {{1.0, 0.0, 1.0, 0.0},
                          {f.a2, 1.0, f.a1, 1.0},
                          {f.b2, f.a2, f.b1, f.a1},
                          {0.0, f.b2, 0.0, f.b1}};
        double r[4] = {f.a1 + f.a2 - q.a, f.b1 + f.b2 + f.a1 * f.a2 - q.b,
                       f.a1 * f.b2 + f.a2 * f.b1 - q.c, f.b1 * f.b2 - q.d};
        if (!solve4(m, r)) {
            break;
        }
        const Factors next{f.a1 - r[0], f.b1 - r[1], f.a2 - r[2], f.b2 - r[3]};
        const double nextErr = splitResidual(q, next);
        if (!(nextErr < err)) {
            break;
        }
        f = next;
        err = nextErr;
    }
    *residual = err;
    return f;
}

// The smaller of two betas as d over the larger, which avoids cancellation.
void betasFromProduct(const Monic& q, double* b1, double* b2) noexcept {
    if (std::fabs(*b2) < std::fabs(*b1)) {
        *b2 = q.d / *b1;
    } else if (std::fabs(*b2) > std::fabs(*b1)) {
        *b1 = q.d / *b2;
    }
}

// The smaller-magnitude alpha and the split's residual with it.
struct SmallAlpha {
    double alpha;
    double residual;
};

// The smaller-magnitude alpha (the one in `small`) from whichever of the x^3,
// x^2 and x equations fits best, given the other coefficients, with that
// fit's residual (the split's with it, which the iteration starts from).
SmallAlpha bestSmallAlpha(const Monic& q, const Factors& f, bool firstIsSmall) noexcept {
    const double big = firstIsSmall ? f.a2 : f.a1;
    const double betaSmall = firstIsSmall ? f.b1 : f.b2;  // beta of the small alpha's factor
    const double betaBig = firstIsSmall ? f.b2 : f.b1;
    double candidates[3];
    int n = 0;
    candidates[n++] = q.a - big;
    if (betaBig != 0.0) {
        candidates[n++] = (q.c - betaSmall * big) / betaBig;
    }
    if (big != 0.0) {
        candidates[n++] = (q.b - f.b1 - f.b2) / big;
    }
    double best = candidates[0];
    double bestErr = 0.0;
    for (int i = 0; i < n; ++i) {
        Factors trial = f;
        (firstIsSmall ? trial.a1 : trial.a2) = candidates[i];
        const double err = splitResidual(q, trial);
        if (i == 0 || err < bestErr) {
            best = candidates[i];
            bestErr = err;
        }
    }
    return SmallAlpha{best, bestErr};
}

// The best refined split from the resolvent root y; false when the quartic
// is positive for that split (no real factors).
bool splitAt(const Monic& q, double y, Factors* out, double* residual) noexcept {
    const double l1 = q.a * 0.5;
    const double l3 = y * 0.5;
    double d2 = q.b - l1 * l1 - y;
    const double del2 = q.c - q.a * l3;
    const double d3 = q.d - l3 * l3;

    // l2 (and possibly d2) from whichever pair of the equations fits best.
    double l2 = 0.0;
    double best = -1.0;
    if (d2 != 0.0) {
        l2 = del2 / (2.0 * d2);
        best = ldlResidual(q, d2, l1, l2, l3);
    }
    if (del2 != 0.0) {
        const double l2b = 2.0 * d3 / del2;
        if (l2b != 0.0) {
            const double d2b = del2 / (2.0 * l2b);
            const double err = ldlResidual(q, d2b, l1, l2b, l3);
            if (best < 0.0 || err < best) {
                best = err;
                d2 = d2b;
                l2 = l2b;
            }
        }
        const double err = ldlResidual(q, d2, l1, l2b, l3);
        if (best < 0.0 || err < best) {
            best = err;
            l2 = l2b;
        }
    }

    const double size = std::max({std::fabs(q.b), l1 * l1, std::fabs(y)});
    const bool nearZero = std::fabs(d2) <= 16.0 * kUnit * size;
    bool found = false;
    *residual = HUGE_VAL;
    if (d2 < 0.0) {
        const double g = std::sqrt(-d2);
        Factors f{l1 + g, l3 + g * l2, l1 - g, l3 - g * l2};
        betasFromProduct(q, &f.b1, &f.b2);
        const bool firstIsSmall = std::fabs(f.a1) < std::fabs(f.a2);
        const SmallAlpha small = bestSmallAlpha(q, f, firstIsSmall);
        (firstIsSmall ? f.a1 : f.a2) = small.alpha;
        *out = refine(q, f, small.residual, residual);
        found = true;
    }
    if ((nearZero || d2 >= 0.0) && d3 <= 0.0) {
        const double root = std::sqrt(-d3);
        Factors f{l1, l3 + root, l1, l3 - root};
        betasFromProduct(q, &f.b1, &f.b2);
        double err = 0.0;
        const Factors refined = refine(q, f, splitResidual(q, f), &err);
        if (!found || err < *residual) {
            *out = refined;
            *residual = err;
        }
        found = true;
    }
    return found;
}

// The real roots of x^2 + alpha x + beta, scaled back by 2^e, appended.
void appendFactorRoots(double alpha, double beta, int e, RealRoots* roots) noexcept {
    const double disc = alpha * alpha - 4.0 * beta;
    const double size = alpha * alpha + 4.0 * std::fabs(beta);
    double r1 = 0.0;
    double r2 = 0.0;
    if (disc > 0.0) {
        const double s = std::sqrt(disc);
        const double big = -0.5 * (alpha + std::copysign(s, alpha));
        r1 = big;
        r2 = big != 0.0 ? beta / big : 0.0;
    } else if (disc >= -kDoubleRootTolerance * size) {
        r1 = (0.0 - alpha) * 0.5;
        r2 = r1;
    } else {
        return;
    }
    roots->values[roots->count++] = zulmthv::roots::timesPowerOfTwo(r1, e);
    roots->values[roots->count++] = zulmthv::roots::timesPowerOfTwo(r2, e);
}

// Newton's method on the caller's quartic itself, a few steps, each kept only
// if it lowers the backward error: a root of the scaled factors can carry the
// underflow of a coefficient too small to survive the scaling (a constant
// term near 1e-308 beside a large one gives a root near -d/c that lost
// bits).
double polish(const double* p, double x) noexcept {
    if (!(std::fabs(x) < 1e60)) {
        return x;
    }
    double beta = zulmthv::roots::backwardError(p, 4, x);
    for (int i = 0; i < 4 && beta > 4.0 * kUnit; ++i) {
        const double value = (((x + p[1]) * x + p[2]) * x + p[3]) * x + p[4];
        const double slope = ((4.0 * x + 3.0 * p[1]) * x + 2.0 * p[2]) * x + p[3];
        if (!(slope != 0.0) || !std::isfinite(value / slope)) {
            break;
        }
        const double next = x - value / slope;
        const double nextBeta = zulmthv::roots::backwardError(p, 4, next);
        if (!(nextBeta < beta)) {
            break;
        }
        x = next;
        beta = nextBeta;
    }
    return x;
}

}  // namespace

RealRoots realRootsByFactorNewton(double a, double b, double c, double d) noexcept {
    RealRoots roots{{0.0, 0.0, 0.0, 0.0}, 0};
    const int e = scaleExponent(a, b, c, d);
    const Monic q{zulmthv::roots::timesPowerOfTwo(a, -e),
                  zulmthv::roots::timesPowerOfTwo(b, -2 * e),
                  zulmthv::roots::timesPowerOfTwo(c, -3 * e),
                  zulmthv::roots::timesPowerOfTwo(d, -4 * e)};

    double ys[3] = {0.0, 0.0, 0.0};
    std::int32_t count = 0;
    const double p2 = -q.b;
    const double p1 = q.a * q.c - q.d * 4.0;
    const double p0 = (q.b * 4.0 - q.a * q.a) * q.d - q.c * q.c;
    zulmthv::solveCubicArray(p2, p1, p0, ys, &count);
    if (count <= 0) {
        return roots;
    }
    for (std::int32_t i = 1; i < count; ++i) {
        for (std::int32_t j = i; j > 0 && ys[j - 1] < ys[j]; --j) {
            std::swap(ys[j - 1], ys[j]);
        }
    }

    // The largest resolvent root first; the others only if its split does not
    // reach rounding.
    Factors best{0.0, 0.0, 0.0, 0.0};
    double bestResidual = HUGE_VAL;
    bool found = false;
    for (std::int32_t i = 0; i < count; ++i) {
        if (found && bestResidual <= 64.0 * kUnit) {
            break;
        }
        const double y = polishCubicRoot(p2, p1, p0, ys[i]);
        Factors f{};
        double residual = 0.0;
        if (splitAt(q, y, &f, &residual) && (!found || residual < bestResidual)) {
            best = f;
            bestResidual = residual;
            found = true;
        }
        if (i == 0 && !found) {
            // The largest resolvent root makes the quartic a sum of squares:
            // no real root.
            return roots;
        }
    }
    if (!found) {
        return roots;
    }
    appendFactorRoots(best.a1, best.b1, e, &roots);
    appendFactorRoots(best.a2, best.b2, e, &roots);
    const double p[5] = {1.0, a, b, c, d};
    for (std::int32_t i = 0; i < roots.count; ++i) {
        roots.values[i] = polish(p, roots.values[i]);
    }
    return roots;
}

}  // namespace zulmthv::quartic
