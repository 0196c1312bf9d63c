// Unevaluated sums hi + lo of two doubles (about 106 bits), by the error-free
// transformations of Dekker and Knuth written out with plain operations: no
// fused multiply-add, so that every compiler and machine gives the same bits.
// Used where a result in powers of x must be rounded only once.
#ifndef ZULMTHX_SRC_DOUBLE_DOUBLE_HPP
#define ZULMTHX_SRC_DOUBLE_DOUBLE_HPP

#include <cmath>

namespace zul::extension {

struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;
};

// a + b exactly as hi + lo.
inline DoubleDouble two_sum(double a, double b) noexcept {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The same where |a| >= |b| (or a is 0).
inline DoubleDouble quick_two_sum(double a, double b) noexcept {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as hi + lo with 26 significant bits in each, for exact products; values
// near the top of the range are split scaled down, so that 2^27 a cannot
// overflow. An infinity or NaN (a product that overflowed) is its own hi.
inline DoubleDouble split(double a) noexcept {
    constexpr double big = 0x1p995;
    if (!std::isfinite(a)) return {a, 0.0};
    if (std::fabs(a) > big) {
        const DoubleDouble s = split(a * 0x1p-28);
        return {s.hi * 0x1p28, s.lo * 0x1p28};
    }
    const double t = 134217729.0 * a;  // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// a * b exactly as hi + lo (where neither under- nor overflows).
inline DoubleDouble two_product(double a, double b) noexcept {
    const double p = a * b;
    const DoubleDouble x = split(a);
    const DoubleDouble y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) noexcept {
    DoubleDouble s = two_sum(a.hi, b.hi);
    const DoubleDouble t = two_sum(a.lo, b.lo);
    s.lo += t.hi;
    s = quick_two_sum(s.hi, s.lo);
    s.lo += t.lo;
    return quick_two_sum(s.hi, s.lo);
}

inline DoubleDouble operator-(DoubleDouble a) noexcept { return {-a.hi, -a.lo}; }
inline DoubleDouble operator-(DoubleDouble a, DoubleDouble b) noexcept { return a + (-b); }

inline DoubleDouble operator*(DoubleDouble a, double b) noexcept {
    DoubleDouble p = two_product(a.hi, b);
    p.lo += a.lo * b;
    return quick_two_sum(p.hi, p.lo);
}

inline DoubleDouble operator/(DoubleDouble a, double b) noexcept {
    const double q1 = a.hi / b;
    const DoubleDouble p = two_product(q1, b);
    const double r = ((a.hi - p.hi) - p.lo) + a.lo;
    return quick_two_sum(q1, r / b);
}

}  // namespace zul::extension

#endif
