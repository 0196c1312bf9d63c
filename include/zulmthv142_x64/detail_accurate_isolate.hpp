/*
 * zulmthv142_x64/detail_accurate_isolate.hpp -- the accurate mode's second
 * way to the real roots, taken only when the closed forms' candidates fail
 * the final check: the real roots of p isolated between the real roots of
 * p' (between two neighbouring critical points p is monotone, so it has a
 * root there exactly when its sign changes), each found by bisection on the
 * doubles themselves (at most 64 halvings of the ordered bit patterns,
 * whatever the interval's span), signs from the compensated Horner rule. A
 * critical point where p vanishes to working precision is a root one time
 * more multiple than it is a root of p'. Included by accurate.hpp; not meant
 * to be included on its own.
 */
#ifndef ZULMTHV142_X64_DETAIL_ACCURATE_ISOLATE_HPP
#define ZULMTHV142_X64_DETAIL_ACCURATE_ISOLATE_HPP

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "detail_accurate_polish.hpp"

namespace zul::accurate::detail {

/* p(x), compensated, in Wide (Horner in Wide where the compensated value
 * overflows double), and its bound sum |c_i| |x|^i in Wide, whose range
 * holds both for any double x. */
inline Wide signed_residual(const double* c, int n, double x, Wide& bound) noexcept {
    const Wide ax = widen(std::fabs(x));
    bound = widen(std::fabs(c[n]));
    for (int j = n - 1; j >= 0; --j) bound = bound * ax + widen(std::fabs(c[j]));
    // Near the bottom of the range the compensation's products lose their
    // error terms to underflow: there, as where the value overflows, Horner
    // in Wide (the error of its 64-bit significand, within the tolerances).
    const double value = evaluate(c, n, x).value;
    if (std::isfinite(value) && bound >= static_cast<Wide>(0x1p-960)) return widen(value);
    Wide w = widen(c[n]);
    for (int j = n - 1; j >= 0; --j) w = w * widen(x) + widen(c[j]);
    return w;
}

/* -1, 0 or +1: the sign of p(x), 0 where |p(x)| is within the compensated
 * value's error (a few u^2 of the bound), so that x is a root to more than
 * working precision. */
inline int sign_at(const double* c, int n, double x) noexcept {
    Wide bound = 0;
    const Wide v = signed_residual(c, n, x, bound);
    const Wide tolerance = bound >= static_cast<Wide>(0x1p-960) ? static_cast<Wide>(0x1p-96) : static_cast<Wide>(0x1p-60);
    if (!(std::fabs(v) > tolerance * bound)) return 0;
    return v < 0 ? -1 : 1;
}

/* The doubles in their order as unsigned integers, and back. */
inline std::uint64_t ordered_key(double x) noexcept {
    const std::uint64_t u = std::bit_cast<std::uint64_t>(x);
    return (u >> 63) != 0 ? ~u : (u | (std::uint64_t{1} << 63));
}
inline double from_ordered_key(std::uint64_t k) noexcept {
    return std::bit_cast<double>((k >> 63) != 0 ? (k & ~(std::uint64_t{1} << 63)) : ~k);
}

/* The root of p in (a, b), where p(a) has sign sa and p(b) the other:
 * bisection on the ordered keys down to neighbouring doubles, then the one
 * of the two with the smaller |p|. */
inline double bisect(const double* c, int n, double a, double b, int sa) noexcept {
    std::uint64_t lo = ordered_key(a);
    std::uint64_t hi = ordered_key(b);
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        const int s = sign_at(c, n, from_ordered_key(mid));
        if (s == 0) return from_ordered_key(mid);
        if (s == sa) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    const double x = from_ordered_key(lo);
    const double y = from_ordered_key(hi);
    Wide bx = 0;
    Wide by = 0;
    const Wide vx = signed_residual(c, n, x, bx);
    const Wide vy = signed_residual(c, n, y, by);
    return std::fabs(vx) / bx <= std::fabs(vy) / by ? x : y;
}

/* A bound 2^k above every root's modulus (twice Fujiwara's, read from the
 * binary exponents so that no ratio of coefficients is formed), limited to
 * double's range. */
inline double root_bound(const double* c, int n) noexcept {
    int k = std::numeric_limits<int>::min();
    const int lead = std::ilogb(c[n]);
    for (int j = 1; j <= n; ++j) {
        if (is_zero(c[n - j])) continue;
        const int e = std::ilogb(c[n - j]) - lead + 1;  // |c[n-j] / c[n]| < 2^e
        const int kj = e >= 0 ? (e + j - 1) / j : -((-e) / j);
        if (kj > k) k = kj;
    }
    if (k >= 1022) return std::numeric_limits<double>::max();
    const double r = std::ldexp(1.0, k + 2);
    return r > 0 ? r : std::numeric_limits<double>::denorm_min();
}

}  // namespace zul::accurate::detail

#endif  // ZULMTHV142_X64_DETAIL_ACCURATE_ISOLATE_HPP
