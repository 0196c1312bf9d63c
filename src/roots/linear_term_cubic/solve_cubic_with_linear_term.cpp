// cmath_solveForYEqualsXPlusXXXKMinusC: one real root x of k*x^3 + x - c = 0.
//
//   k == 0 (either sign)   x = c
//   k > 0                  the only real root, by Cardano's formula (the
//                          real root x1 or, should it fit better, the real
//                          part x2 of the complex pair)
//   k < 0, |r| <= 1.000001 the middle one of the three real roots, by the
//                          trigonometric form, r = R / sqrt(Q^3) clamped to
//                          [-1, 1]; it is the root that tends to c as k -> 0
//   k < 0 beyond that      the only real root, from cmath_solveCubic on
//   (or k, r NaN)          x^3 + x/k - c/k = 0, through a temporary vector;
//                          where that gives NaN for finite c and k (a
//                          subnormal k, whose 1/k overflows), or an
//                          infinite root while |k c^3| is finite (a tiny k
//                          whose c/k overflows), x = c
//
// Both closed forms check their candidate by its residual k*x^3 + x - c and
// take it only when that does not exceed |k*c^3|, the residual of x = c;
// otherwise x = c. So c = 0 gives 0 for every k, and a k so small that the
// formulas lose everything (A underflowing to 0, where 1 stands in as the
// divisor) still gives c. The cube root is cbrt here, not the cubic solver's
// pow(|y|, 1/3).
//
// Special cases:
//   c NaN, k NaN          x NaN
//   k = +inf              the Cardano quantities are NaN, no candidate passes:
//                         x = c
//   k = -inf              r is NaN: the cubic solver on x^3 - 0*x + 0, x = -0.0
//   c = +-inf             k > 0: x = c; k < 0: r is +-inf, the cubic solver
//                         gives -c
//   27 c^2 k overflows    (k > 0) A = inf and the bound overflows too: x = +inf,
//                         whatever the sign of c
//   c < 0, k > 0          the sum in A cancels, losing about c^2 k ulps; when
//                         it cancels to 0, x1 = -2 and x2 = 1 compete with c
//
// Only the cubic-solver path calls anything that can fail; it keeps a
// one-record cleanup list for its temporary vector and returns the status
// variable as the cleanup run leaves it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/cleanup_list.hpp"
#include "frame/siblings.hpp"
#include "frame/status.hpp"
#include "roots/linear_term_cubic/bracketed_newton.hpp"
#include "roots/shared/backward_error.hpp"

using zulmthv::failed;
using zulmthv::Status;

namespace {

constexpr double kTwelveRootThree = 20.784609690826528;
constexpr double kOneSixth = 0.16666666666666666;
constexpr double kOneTwelfth = 0.08333333333333333;
constexpr double kOneThird = 0.3333333333333333;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kTrigonometricBound = 1.000001;

// |k*c^3|: the residual of the fallback x = c.
double fallbackResidual(double c, double k) noexcept { return std::fabs((c * c) * (c * k)); }

// A closed form's answer with the residual it was chosen by and its cubic
// term k x^3 as computed there, which the soundness check reuses.
struct Candidate {
    double x;
    double residual;   // |k x^3 + x - c| as computed
    double cubicTerm;  // k x^3 as computed in it
};

// k > 0: one real root.
Candidate cardano(double c, double k) noexcept {
    const double invk = 1.0 / k;
    const double disc = ((c * k) * (c * 27.0) + 4.0) * invk;
    const double clamped = cmath_double_max(0.0, disc);
    const double big = std::cbrt((std::sqrt(clamped) * kTwelveRootThree + c * 108.0) * k * k);
    const double divisor = big == 0.0 ? 1.0 : big;

    const double x1 = (big * invk) * kOneSixth - (1.0 / divisor + 1.0 / divisor);
    const double x2 = 1.0 / divisor - (big * invk) * kOneTwelfth;
    const double t1 = (x1 * k) * (x1 * x1);
    const double t2 = (x2 * x2) * (x2 * k);
    const double e1 = std::fabs((t1 + x1) - c);
    const double e2 = std::fabs((t2 + x2) - c);
    const double bound = fallbackResidual(c, k);

    // The smaller residual wins, x1 on a tie, and only when it is known not to
    // exceed the bound: a NaN residual (or bound) fails the check, so x = c.
    if (e1 <= e2 && e1 <= bound) {
        return Candidate{x1, e1, t1};
    }
    if (e2 <= e1 && e2 <= bound) {
        return Candidate{x2, e2, t2};
    }
    return Candidate{c, bound, bound};
}

// k <= 0 (or NaN): r = R / sqrt(Q^3) of the cubic x^3 + x/k - c/k.
double trigonometricRatio(double c, double k, double* t) noexcept {
    *t = -kOneThird / k;
    return ((-0.5 / k) * c) / std::sqrt((*t * *t) * *t);
}

bool withinTrigonometricRange(double r) noexcept {
    return r >= -kTrigonometricBound && r <= kTrigonometricBound;
}

// The middle real root, or c when its residual is larger than c's own.
Candidate trigonometric(double c, double k, double t, double r) noexcept {
    const double rc = std::max(std::min(r, 1.0), -1.0);
    const double m = std::cos((std::acos(rc) - kTwoPi) * kOneThird) * std::sqrt(t);
    const double xt = m * (-2.0);
    const double cubicTerm = ((xt * k) * 4.0) * (m * m);
    const double e = std::fabs((cubicTerm + xt) - c);
    const double bound = fallbackResidual(c, k);
    return e > bound ? Candidate{c, bound, bound} : Candidate{xt, e, cubicTerm};
}

// Whether the cubic solver's root is an overflow inside its coefficients
// rather than a root, so that c, the root the closed forms tend to, is the
// answer. A k so small that 1/k overflows (|k| < 1/DBL_MAX) hands the solver
// infinite coefficients and gets NaN back. A tiny k whose c/k overflows
// (c = -29.9, k = -3.2e-308: r is inf/inf, so this path is taken although
// the three roots are c and about +-1.8e153) gets an infinite root back. For
// finite c and k the real roots are finite, and when |k c^3|, the residual
// of c, is finite too, c is the better answer; where it overflows (c = MAX,
// k = -1) nothing better is at hand and the solver's root stays.
bool overflowedToC(double root, double c, double k) noexcept {
    if (!std::isfinite(c) || !std::isfinite(k)) {
        return false;
    }
    return std::isnan(root) || (std::isinf(root) && std::isfinite(fallbackResidual(c, k)));
}

// Called only when the check fails: the bracketed Newton root, unless it is
// no better (the backward error of a root near the bottom of the double
// range, where the terms lose their bits, can stay above the bound).
__attribute__((noinline)) double repaired(double c, double k, double x, const double* p) noexcept {
    const double root = zulmthv::roots::linearTermCubicRoot(c, k);
    const double before = zulmthv::roots::backwardError(p, 3, x);
    const double after = zulmthv::roots::backwardError(p, 3, root);
    return (after <= before || !(before == before)) ? root : x;
}

// The one real root from the cubic solver (or the middle one of three),
// through a temporary vector that the cleanup list destroys on every way
// out. x is written on success only.
Status throughCubicSolver(double c, double k, double* x) noexcept {
    zulmthv::CleanupList<1> list;
    cstd_vectord temporary{};
    double* begin = nullptr;

    Status status = cstd_vectord_construct(&temporary, 0);
    if (!failed(status)) {
        list.add(&temporary, cstd_vectord_destruct);
        const double invk = 1.0 / k;
        status = cmath_solveCubic(0.0, invk, -(invk * c), &temporary);
        if (!failed(status)) {
            std::int32_t size = 0;
            status = cstd_vectord_getBeginSize(&temporary, &begin, &size);
            if (!failed(status)) {
                // Three distinct roots (a cubic whose quantities left the
                // range here, repaired by the solver): the middle one, in
                // slot 2, is the root that tends to c.
                const double root = size == 3 && begin[1] != begin[2] ? begin[2] : begin[0];
                *x = overflowedToC(root, c, k) ? c : root;
            }
        }
    }
    return list.run(status);
}

// The closed forms' x when it is a sound root of k x^3 + x - c (backward
// error at most 1e-10, roots/shared/backward_error.hpp), otherwise the root
// from the safeguarded Newton iteration in its bracket
// (roots/linear_term_cubic/bracketed_newton.hpp). Non-finite c or k keep what
// the closed forms give.
double checked(double c, double k, double x) noexcept {
    if (!(std::isfinite(c) && std::isfinite(k))) {
        return x;
    }
    const double p[4] = {k, 0.0, 1.0, -c};
    if (zulmthv::roots::isSoundRoot(p, 3, x)) {
        return x;
    }
    return repaired(c, k, x, p);
}

// The same check from the residual the closed form already computed: the
// cubic term went through at most three roundings and the sums through two,
// so the computed residual is within 8u of the size of the terms of the
// exact one, and comparing it against (1e-10 - 8u) times that size decides
// as the general test would, without evaluating again. Where the size is
// not well inside the normal range (or the residual is not finite) the
// general test decides.
double checked(double c, double k, const Candidate& candidate) noexcept {
    constexpr double u = 1.1102230246251565e-16;
    const double size =
        (std::fabs(candidate.cubicTerm) + std::fabs(candidate.x)) + std::fabs(c);
    if (size > 1e-290 && size < 1e290 &&
        candidate.residual <= (zulmthv::roots::kSoundBound - 8.0 * u) * size) {
        return candidate.x;
    }
    return checked(c, k, candidate.x);
}

}  // namespace

extern "C" std::int32_t cmath_solveForYEqualsXPlusXXXKMinusC(double c, double k, double* x) {
    const Status status = zulmthv::kSuccess;
    if (cmath_double_equal(k, 0.0) != 0) {
        *x = c;
        return status;
    }
    if (k > 0.0) {
        *x = checked(c, k, cardano(c, k));
        return status;
    }
    double t = 0.0;
    const double r = trigonometricRatio(c, k, &t);
    if (!withinTrigonometricRange(r)) {
        const Status solved = throughCubicSolver(c, k, x);
        if (!failed(solved)) {
            *x = checked(c, k, *x);
        }
        return solved;
    }
    *x = checked(c, k, trigonometric(c, k, t, r));
    return status;
}
