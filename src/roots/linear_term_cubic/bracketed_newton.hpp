// The root of k*x^3 + x - c = 0 that cmath_solveForYEqualsXPlusXXXKMinusC
// reports, by a safeguarded Newton iteration in a bracket that the equation
// gives: its repair, called only when the closed forms' result fails the
// backward-error check.
//
// f(x) = k x^3 + x - c, f'(x) = 3k x^2 + 1.
//   k > 0   f increases everywhere; the root has the sign of c and
//           |x| <= min(|c|, cbrt(|c| / k)) (x + k x^3 = c with both terms of
//           c's sign), so it lies between 0 and that bound.
//   k < 0   f has its extremes at -+h, h = 1/sqrt(-3k), where it is
//           -+(2h/3) - c. For |c| <= 2h/3 there are three real roots and the
//           middle one, the one that tends to c as k -> 0, lies in [-h, h],
//           where f increases (the signs of f at -+h are what is tested).
//           Beyond that the single real root lies past
//           the extreme on the side opposite to c: in [-B, -h] for c > 0,
//           where f decreases, with B = max(2h, cbrt(8|c|/|k|)), at which
//           f(-B) > 0 (B >= 2h makes |x| <= 3|k|x^3/4, and |k| B^3 > 4|c|);
//           mirrored for c < 0.
// Newton's step is taken when it stays strictly inside the bracket, the
// bisection point otherwise; the bracket shrinks around the sign change of
// f at each step, and the iterate with the smallest |f| is returned, which
// is exact to rounding. f is evaluated as ((k x) x) x + x - c, which stays
// in range wherever the root does.
//
// Special cases (the caller sends only finite c and k, k != 0):
//   c = 0     x = 0 (an endpoint of the bracket, f = 0 there)
#ifndef ZULMTHV_ROOTS_LINEAR_TERM_CUBIC_BRACKETED_NEWTON_HPP
#define ZULMTHV_ROOTS_LINEAR_TERM_CUBIC_BRACKETED_NEWTON_HPP

#include <cmath>

namespace zulmthv::roots {

inline double linearTermCubicValue(double c, double k, double x) noexcept {
    return (((k * x) * x) * x + x) - c;
}

// The root of f in [lo, hi], where f(lo) and f(hi) have opposite signs (or
// one is 0) and f is monotone, from Newton's method safeguarded by
// bisection.
inline double safeguardedNewton(double c, double k, double lo, double hi) noexcept {
    double flo = linearTermCubicValue(c, k, lo);
    if (flo == 0.0) {
        return lo;
    }
    const double fhi = linearTermCubicValue(c, k, hi);
    if (fhi == 0.0) {
        return hi;
    }
    const bool increasing = flo < 0.0;
    double best = std::fabs(flo) <= std::fabs(fhi) ? lo : hi;
    double bestF = std::fmin(std::fabs(flo), std::fabs(fhi));
    double x = best;
    for (int i = 0; i < 400; ++i) {
        const double f = linearTermCubicValue(c, k, x);
        if (std::fabs(f) < bestF) {
            best = x;
            bestF = std::fabs(f);
        }
        if (f == 0.0) {
            return x;
        }
        // Keep the sign change inside [lo, hi].
        if ((f < 0.0) == increasing) {
            lo = x;
        } else {
            hi = x;
        }
        const double slope = (3.0 * k) * (x * x) + 1.0;
        double next = x - f / slope;
        if (!(next > lo && next < hi)) {
            next = lo + (hi - lo) * 0.5;
            if (!(next > lo && next < hi)) {
                break;  // lo and hi are adjacent doubles
            }
        }
        if (next == x) {
            break;
        }
        x = next;
    }
    return best;
}

// The root described above, for finite c and k != 0.
inline double linearTermCubicRoot(double c, double k) noexcept {
    if (c == 0.0) {
        return c;
    }
    const double ac = std::fabs(c);
    if (k > 0.0) {
        const double bound = std::copysign(std::fmin(ac, std::cbrt(ac) / std::cbrt(k)), c);
        return c > 0.0 ? safeguardedNewton(c, k, 0.0, bound) : safeguardedNewton(c, k, bound, 0.0);
    }
    // The signs of f at the extremes decide, rather than |c| against 2h/3,
    // so that the bracket always holds a sign change.
    const double h = 1.0 / std::sqrt(-3.0 * k);
    const double atMinus = linearTermCubicValue(c, k, -h);
    const double atPlus = linearTermCubicValue(c, k, h);
    if (atMinus <= 0.0 && atPlus >= 0.0) {
        return safeguardedNewton(c, k, -h, h);
    }
    const double far = std::fmax(2.0 * h, 2.0 * std::cbrt(ac) / std::cbrt(-k)) * 1.0000001;
    return atPlus < 0.0 ? safeguardedNewton(c, k, -far, -h) : safeguardedNewton(c, k, h, far);
}

}  // namespace zulmthv::roots

#endif
