// The condition number of a simple root x of p(x) = sum c_i x^i:
//
//   kappa(x) = sum |c_i| |x|^i / |x p'(x)|,
//
// how much a relative change of the coefficients moves x, relatively. A
// repair that finds a real root the written steps did not report counts it
// as missing only when kappa is below kWellConditioned: a root nearer a
// double root than that is at the accuracy the input has anyway.
//
// Evaluated in double with its terms scaled by one power of two, so that it
// stays in range for any finite root; where the plain terms are in range
// already, from them directly (the same bits, without the scaling's calls).
//   x = 0                 1 when p'(0) != 0 (the limit of kappa), else inf
//   p'(x) = 0             inf
//   x or c_i not finite   NaN
#ifndef ZULMTHV_ROOTS_SHARED_ROOT_CONDITION_HPP
#define ZULMTHV_ROOTS_SHARED_ROOT_CONDITION_HPP

#include <cmath>
#include <cstdint>

namespace zulmthv::roots {

inline constexpr double kWellConditioned = 1e8;

// c[0] ... c[n], highest power first (n < 16). Every term is scaled by one
// power of two, as roots/shared/backward_error.hpp does where its terms
// underflow, so the ratio stays in range for any finite x.
// The same ratio from the plain terms c_i x^i, where every one of them is
// zero or within 2^+-400, x is within 2^+-64 and the degree at most four:
// the powers of x are then normal, and so is every coefficient of a nonzero
// term (at least 2^-400 / 2^256) and its product with a power of x's
// mantissa, so each plain term is its scaled counterpart times one power of
// two exactly, and so is every sum of them (a cancelling sum of such terms
// is exact, hence zero or normal): the quotient carries the same bits. (At
// a higher degree a subnormal coefficient could meet a large power of x.)
// False (nothing written) elsewhere, NaN and infinities included.
inline bool plainConditionNumber(const double* c, std::int32_t n, double x,
                                 double* condition) noexcept {
    if (!(std::fabs(x) >= 0x1p-64 && std::fabs(x) <= 0x1p+64) || n > 4) {
        return false;
    }
    double size = 0.0;
    double slope = 0.0;
    double xp = 1.0;
    for (std::int32_t power = 0; power <= n; ++power) {
        const double t = c[n - power] * xp;
        const double magnitude = std::fabs(t);
        if (!(t == 0.0 || (magnitude >= 0x1p-400 && magnitude <= 0x1p+400))) {
            return false;
        }
        size += magnitude;
        slope += static_cast<double>(power) * t;
        xp *= x;
    }
    if (size == 0.0) {
        return false;
    }
    *condition = size / std::fabs(slope);
    return true;
}

inline double conditionNumber(const double* c, std::int32_t n, double x) noexcept {
    if (x == 0.0) {
        return c[n - 1] != 0.0 ? 1.0 : HUGE_VAL;
    }
    double plain = 0.0;
    if (plainConditionNumber(c, n, x, &plain)) {
        return plain;
    }
    int k = 0;
    const double m = std::frexp(x, &k);
    double parts[16];
    int top = INT32_MIN;
    double mp = 1.0;
    for (std::int32_t power = 0; power <= n && power < 16; ++power) {
        parts[power] = c[n - power] * mp;
        if (parts[power] != 0.0) {
            const int e = std::ilogb(parts[power]) + k * power;
            top = e > top ? e : top;
        }
        mp *= m;
    }
    if (top == INT32_MIN) {
        return HUGE_VAL;
    }
    double size = 0.0;
    double slope = 0.0;
    for (std::int32_t power = 0; power <= n && power < 16; ++power) {
        const double t = std::ldexp(parts[power], k * power - top);
        size += std::fabs(t);
        slope += static_cast<double>(power) * t;
    }
    return size / std::fabs(slope);
}

}  // namespace zulmthv::roots

#endif
