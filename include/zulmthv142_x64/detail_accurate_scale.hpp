/*
 * zulmthv142_x64/detail_accurate_scale.hpp -- the power of two that brings a
 * monic polynomial's roots near 1 before the closed forms, so that their
 * intermediate products (up to the eighth power of a root in the quartic's
 * resolvent) neither overflow nor underflow. Included by accurate.hpp; not
 * meant to be included on its own.
 */
#ifndef ZULMTHV142_X64_DETAIL_ACCURATE_SCALE_HPP
#define ZULMTHV142_X64_DETAIL_ACCURATE_SCALE_HPP

#include <bit>
#include <cmath>
#include <cstdint>

namespace zul::accurate::detail {

/* k such that the roots of x^n + m[n-1] x^(n-1) + ... + m[0] are at most about
 * 2^k in magnitude (the largest ceil((e_j + 1) / j), e_j the binary exponent
 * of m[n-j]); 0 when that is within 2^+-16, where no scaling is needed and
 * none is done. The exponent is read from the bits: a subnormal counts as
 * 2^-1023, which only makes k a little larger than needed. */
inline int root_scale_exponent(const double* m, int n) noexcept {
    int k = -1100;
    for (int j = 1; j <= n; ++j) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(m[n - j]);
        const int biased = static_cast<int>((bits >> 52) & 0x7ffu);
        if (biased == 0 && (bits << 1) == 0) continue;  // a zero says nothing of the roots
        const int e = biased - 1023 + 1;                 // |m| < 2^e
        const int kj = e >= 0 ? (e + j - 1) / j : -((-e) / j);
        if (kj > k) k = kj;
    }
    return k >= -16 && k <= 16 ? 0 : k;
}

/* x 2^e, as std::ldexp gives it: one product with 2^e where that power is a
 * normal double (the product is rounded once, as ldexp's result is, subnormal
 * or overflowing ones included), without the library call. */
inline double scaled(double x, int e) noexcept {
    if (e < -1022 || e > 1023) return std::ldexp(x, e);
    return x * std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

/* The coefficients of the polynomial in t = x / 2^k, still monic:
 * m[n-j] / 2^(k j). */
inline void scale_roots(double* m, int n, int k) noexcept {
    for (int j = 1; j <= n; ++j) m[n - j] = scaled(m[n - j], -k * j);
}

}  // namespace zul::accurate::detail

#endif  // ZULMTHV142_X64_DETAIL_ACCURATE_SCALE_HPP
