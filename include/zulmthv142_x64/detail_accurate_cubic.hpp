/*
 * zulmthv142_x64/detail_accurate_cubic.hpp -- starting values for the accurate
 * mode's cubic, and the cubic resolvent of its quartic: the real roots of a
 * monic cubic by Cardano's formula (one real root) or the trigonometric form
 * (three). They only need to be close enough for Newton's method;
 * the accurate mode never reports them unpolished. Included by accurate.hpp;
 * not meant to be included on its own.
 */
#ifndef ZULMTHV142_X64_DETAIL_ACCURATE_CUBIC_HPP
#define ZULMTHV142_X64_DETAIL_ACCURATE_CUBIC_HPP

#include <cmath>

namespace zul::accurate::detail {

/* Two real roots of t^3 + a t^2 + b t + c, approximately: the largest, and
 * the one of largest magnitude. */
template <class T>
struct CubicStarts {
    T largest;
    T widest;
};

/* In double for the starting values, in Wide for the quartic's second pass.
 * Without `widest` (the quartic's resolvent needs only the largest root) the
 * second root is not computed and `widest` is a copy of `largest`. */
template <class T, bool widest = true>
CubicStarts<T> cubic_starts(T a, T b, T c) noexcept {
    const T s = a / 3;
    // t = z - s: z^3 + p z + q, with p = b - a^2/3 and q = 2a^3/27 - ab/3 + c.
    const T third_p = (b - a * s) / 3;
    const T half_q = ((2 * s * s - b) * s + c) / 2;
    const T disc = half_q * half_q + third_p * third_p * third_p;
    if (disc > 0) {
        // One real root: the larger cube root first, the other as -p/3 over it.
        const T big = std::cbrt(std::fabs(half_q) + std::sqrt(disc));
        const T z = big - third_p / big;
        const T root = (half_q > 0 ? -z : z) - s;
        return CubicStarts<T>{root, root};
    }
    const T rho = std::sqrt(-third_p);
    if (!(rho > 0)) return CubicStarts<T>{-s, -s};
    T cosine = -half_q / (rho * rho * rho);
    if (cosine > 1) cosine = 1;
    if (cosine < -1) cosine = -1;
    // cos(acos(cosine) / 3) = f(sqrt((1 + cosine) / 2)) with f(h) =
    // cos(2 acos(h) / 3), which is smooth on [0, 1]: its degree-7 Chebyshev
    // fit is within 2.6e-8 of it, and two Newton steps on the depressed cubic
    // below make that good; far cheaper than acos and cos.
    const T h = std::sqrt((1 + cosine) / 2);
    T cos0 = static_cast<T>(0.0011276362390416812);
    cos0 = cos0 * h + static_cast<T>(-0.006089345679700626);
    cos0 = cos0 * h + static_cast<T>(0.016047280371415156);
    cos0 = cos0 * h + static_cast<T>(-0.03023539756974113);
    cos0 = cos0 * h + static_cast<T>(0.05284140914197993);
    cos0 = cos0 * h + static_cast<T>(-0.11103851124706993);
    cos0 = cos0 * h + static_cast<T>(0.5773469173696);
    cos0 = cos0 * h + static_cast<T>(0.5000000260258308);
    // The largest root is at the angle, the smallest at angle + 2 pi / 3.
    const T p = 3 * third_p;
    const T q = 2 * half_q;
    // Each step kept only where the slope is positive (at a double root the
    // point is left where it is), by a select rather than a branch: the
    // step after a refused one sees the same slope and is refused too, as a
    // loop's break would have it.
    auto step = [p, q](T z) noexcept {
        const T slope = 3 * z * z + p;
        const bool go = slope > 0;
        const T to = z - ((z * z + p) * z + q) / (go ? slope : T(1));
        return go ? to : z;
    };
    T top = 2 * rho * cos0;
    if constexpr (!widest) {
        top = step(step(top));
        return CubicStarts<T>{top - s, top - s};
    }
    // The smallest root is refined beside the largest, whether or not it
    // turns out the widest: the two chains of divisions overlap, and the
    // choice between them (a coin toss on random signs) is a select.
    const T sin0 = cos0 < 1 ? std::sqrt(1 - cos0 * cos0) : T(0);
    T bottom = 2 * rho * (-cos0 / 2 - static_cast<T>(0.86602540378443864676L) * sin0);
    const T unrefined_bottom = bottom - s;
    top = step(top);
    bottom = step(bottom);
    top = step(top);
    bottom = step(bottom);
    const T largest = top - s;
    const T widest_root = std::fabs(largest) >= std::fabs(unrefined_bottom) ? largest : bottom - s;
    return CubicStarts<T>{largest, widest_root};
}

}  // namespace zul::accurate::detail

#endif  // ZULMTHV142_X64_DETAIL_ACCURATE_CUBIC_HPP
