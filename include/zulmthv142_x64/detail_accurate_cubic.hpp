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

/* In double for the starting values, in Wide for the quartic's second pass. */
template <class T>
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
    const T angle = std::acos(cosine) / 3;
    const T cos0 = std::cos(angle);
    const T sin0 = std::sqrt(1 - cos0 * cos0);
    // The largest root is at the angle, the smallest at angle + 2 pi / 3.
    const T top = 2 * rho * cos0 - s;
    const T bottom = 2 * rho * (-0.5 * cos0 - static_cast<T>(0.86602540378443864676L) * sin0) - s;
    return CubicStarts<T>{top, std::fabs(top) >= std::fabs(bottom) ? top : bottom};
}

}  // namespace zul::accurate::detail

#endif  // ZULMTHV142_X64_DETAIL_ACCURATE_CUBIC_HPP
