/*
 * zulmthv142_x64/detail_accurate_quartic.hpp -- the accurate mode's quartic as
 * two quadratic factors: t^4 + a t^3 + b t^2 + c t + d
 *   = (t^2 + a1 t + b1)(t^2 + a2 t + b2),
 * started from the largest root of the cubic resolvent, and refined by
 * Newton's method on the four factor coefficients for as long as the factors'
 * product keeps coming closer to the quartic. Pairing the roots into real
 * factors first keeps close pairs together in one factor, where its
 * discriminant, computed in extended precision, tells a tight real pair from a
 * complex one. Included by accurate.hpp; not meant to be included on its own.
 */
#ifndef ZULMTHV142_X64_DETAIL_ACCURATE_QUARTIC_HPP
#define ZULMTHV142_X64_DETAIL_ACCURATE_QUARTIC_HPP

#include <cmath>

#include "detail_accurate_cubic.hpp"
#include "detail_accurate_polish.hpp"

namespace zul::accurate::detail {

template <class T>
struct Factors {
    T a1, b1, a2, b2;
};

template <class T>
struct Monic4 {
    T a, b, c, d;
};


/* How far the factors' product is from the quartic: the sum of the four
 * coefficient residuals, each relative to the magnitudes of the terms that
 * make it (so that a coefficient that is itself the rounding of a cancelling
 * sum, such as the cubic one after a shift to the roots' mean, is weighed by
 * what rounding can reach, not by its own size). */
template <class T>
T factor_error(const Monic4<T>& q, const Factors<T>& f, T* r) noexcept {
    const T a12 = f.a1 * f.a2;
    const T c1 = f.a1 * f.b2;
    const T c2 = f.a2 * f.b1;
    const T d12 = f.b1 * f.b2;
    r[0] = f.a1 + f.a2 - q.a;
    r[1] = f.b1 + f.b2 + a12 - q.b;
    r[2] = c1 + c2 - q.c;
    r[3] = d12 - q.d;
    const T s0 = std::fabs(f.a1) + std::fabs(f.a2) + std::fabs(q.a);
    const T s1 = std::fabs(f.b1) + std::fabs(f.b2) + std::fabs(a12) + std::fabs(q.b);
    const T s2 = std::fabs(c1) + std::fabs(c2) + std::fabs(q.c);
    const T s3 = std::fabs(d12) + std::fabs(q.d);
    // A residual can only be non-zero where its terms are, so a zero scale
    // (whose residual is zero) is replaced by 1: no branch around the
    // divisions, which then run side by side.
    T e = 0;
    e += std::fabs(r[0]) / (s0 > 0 ? s0 : T(1));
    e += std::fabs(r[1]) / (s1 > 0 ? s1 : T(1));
    e += std::fabs(r[2]) / (s2 > 0 ? s2 : T(1));
    e += std::fabs(r[3]) / (s3 > 0 ? s3 : T(1));
    return e;
}

/* The larger factor coefficient of each kind from the square roots, the
 * smaller from the products a1 a2 = b - y and b1 b2 = d, which keeps its
 * digits where the sum would cancel. */
template <class T>
void complete_by_products(const Monic4<T>& q, T y, Factors<T>& f) noexcept {
    if (std::fabs(f.a1) < std::fabs(f.a2)) {
        if (!is_zero(f.a2)) f.a1 = (q.b - y) / f.a2;
    } else if (!is_zero(f.a1)) {
        f.a2 = (q.b - y) / f.a1;
    }
    if (std::fabs(f.b1) < std::fabs(f.b2)) {
        if (!is_zero(f.b2)) f.b1 = q.d / f.b2;
    } else if (!is_zero(f.b1)) {
        f.b2 = q.d / f.b1;
    }
}

/* The factors from y, the largest root of the resolvent
 * y^3 - b y^2 + (ac - 4d) y - (a^2 d - 4bd + c^2), which is b1 + b2 for a
 * pairing into real factors. Two ways of completing them (from the a's
 * square root, or from the b's) and each with the products; the second is
 * tried only when the first is off by more than rounding, and the one whose
 * product is closest to the quartic is kept. The resolvent's root is taken
 * as Cardano's or the trigonometric formula gives it: the refinement that
 * follows corrects the factors, and where the resolvent's roots nearly
 * coincide no polish of y would pick the pairing either. */
template <class T>
Factors<T> initial_factors(const Monic4<T>& q) noexcept {
    const T rb = -q.b;
    const T rc = q.a * q.c - 4 * q.d;
    const T rd = -(q.a * q.a * q.d - 4 * q.b * q.d + q.c * q.c);
    const T y = cubic_starts<T, false>(rb, rc, rd).largest;
    const T half_a = q.a / 2;
    const T du = half_a * half_a - q.b + y;  // ((a1 - a2) / 2)^2
    const T dv = y * y / 4 - q.d;            // ((b1 - b2) / 2)^2
    const T u = du > 0 ? std::sqrt(du) : T(0);
    const T v = dv > 0 ? std::sqrt(dv) : T(0);
    // (a1 - a2)(b2 - b1) / 2 = c - a y / 2, with a1 - a2 = 2u and b1 - b2 = 2v s.
    const T cross = half_a * y - q.c;  // 2 u v s

    T r[4];
    Factors<T> best{half_a + u, y / 2, half_a - u, y / 2};
    if (u > 0) {
        const T w = cross / (2 * u);  // v s
        best.b1 = y / 2 + w;
        best.b2 = y / 2 - w;
    }
    complete_by_products(q, y, best);
    const T best_error = factor_error(q, best, r);
    // The second way only where the first left more than rounding's share.
    if (v > 0 && !(best_error <= T(0x1p-45))) {
        const T sv = cross >= 0 ? v : -v;
        Factors<T> other{half_a, y / 2 + sv, half_a, y / 2 - sv};
        const T w = cross / (2 * sv);  // u
        other.a1 = half_a + w;
        other.a2 = half_a - w;
        complete_by_products(q, y, other);
        const T e = factor_error(q, other, r);
        if (e < best_error) best = other;
    }
    return best;
}

/* Newton's method on (a1, b1, a2, b2) for the four coefficient equations,
 * with the Jacobian's 4 x 4 system reduced by its first row to 3 x 3 and
 * solved by Cramer's rule (its determinant is the two factors' resultant).
 * Stops when the residuals are down to rounding's, stop decreasing, or
 * after 8 steps; the best factors seen are kept. */
template <class T>
Factors<T> refine_factors(const Monic4<T>& q, Factors<T> f, T& error) noexcept {
    T r[4];
    error = factor_error(q, f, r);
    // Below 2^-51 (the four residuals a unit of rounding each, or about) no
    // step does better: the polish of the roots that follows does the rest.
    for (int step = 0; step < 8 && error > T(0x1p-51); ++step) {
        const T p = f.a2 - f.a1;
        const T qq = f.b2 - f.b1;
        const T g2 = r[1] - f.a1 * r[0];
        const T g3 = r[2] - f.b1 * r[0];
        const T g4 = r[3];
        const T cross = f.a2 * f.b1 - f.a1 * f.b2;
        const T det = p * cross + qq * qq;
        if (is_zero(det) || !std::isfinite(det)) break;
        const T inverse = 1 / det;
        const T da1 = (g2 * cross + g3 * qq - g4 * p) * inverse;
        const T db1 = (p * (g3 * f.b1 - f.a1 * g4) - qq * (g2 * f.b1 - g4)) * inverse;
        const T db2 = (p * (f.a2 * g4 - g3 * f.b2) + qq * (g2 * f.b2 - g4)) * inverse;
        const T da2 = r[0] - da1;
        const Factors<T> next{f.a1 - da1, f.b1 - db1, f.a2 - da2, f.b2 - db2};
        T rn[4];
        const T e = factor_error(q, next, rn);
        if (!(e < error)) break;
        f = next;
        error = e;
        for (int i = 0; i < 4; ++i) r[i] = rn[i];
    }
    return f;
}

/* The roots of t^2 + a t + b as candidates, the discriminant in Wide. */
inline void quadratic_candidates(Wide a, Wide b, Candidates& out) noexcept {
    const Wide h = -a / 2;
    const Wide hh = h * h;
    const Wide disc = hh - b;
    if (std::fabs(disc) > static_cast<Wide>(0x1p-20) * hh) {
        // Well apart: the square root and the quotient in double suffice.
        const double hd = static_cast<double>(h);
        const double dd = static_cast<double>(disc);
        if (dd < 0) {
            out.pair(hd, std::sqrt(-dd));
            return;
        }
        const double big = hd + std::copysign(std::sqrt(dd), hd);
        out.real(big);
        out.real(static_cast<double>(b) / big);
        return;
    }
    if (disc < 0) {
        out.pair(static_cast<double>(h), static_cast<double>(std::sqrt(-disc)));
        return;
    }
    const Wide big = h + std::copysign(std::sqrt(disc), h);
    out.real(static_cast<double>(big));
    out.real(is_zero(big) ? 0.0 : static_cast<double>(b / big));
}

/* The same from double coefficients: in double where the discriminant keeps
 * most of its digits (above 2^-20 h^2 in magnitude, so that its rounding
 * cannot change its sign or the roots by more than the polish corrects).
 * Below that (a close pair), h^2 - b exactly rounded once: h^2 = hh + e
 * exactly (Dekker's product), and hh - b is exact, b being within a factor
 * two of hh; in Wide where h^2 is near the ends of the range, where that
 * product's error is not exact. */
ZULMTHV142_X64_ACCURATE_HOT void quadratic_candidates(double a, double b, Candidates& out) noexcept {
    const double h = -a / 2;
    const double hh = h * h;
    double disc = hh - b;
    if (!(std::fabs(disc) > 0x1p-20 * hh)) {
        if (!(hh >= 0x1p-900 && hh <= 0x1p900)) {
            quadratic_candidates(static_cast<Wide>(a), static_cast<Wide>(b), out);
            return;
        }
        double hi = 0;
        double lo = 0;
        split(h, hi, lo);
        disc = (hh - b) + product_error(h, hh, hi, lo);
        if (disc < 0) {
            out.pair(h, std::sqrt(-disc));
            return;
        }
        const double big = h + std::copysign(std::sqrt(disc), h);
        out.real(big);
        out.real(is_zero(big) ? 0.0 : b / big);
        return;
    }
    if (disc < 0) {
        out.pair(h, std::sqrt(-disc));
        return;
    }
    const double big = h + std::copysign(std::sqrt(disc), h);
    out.real(big);
    out.real(b / big);
}

}  // namespace zul::accurate::detail

#endif  // ZULMTHV142_X64_DETAIL_ACCURATE_QUARTIC_HPP
