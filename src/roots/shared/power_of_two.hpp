// x times 2^k, the same double as std::ldexp(x, k), by one multiplication
// where that is exact; and the binary exponent of x, std::ilogb(x), from its
// bits where x is normal.
//
// Why: the repairs scale every coefficient and every root by a power of two
// (the factors' Newton iteration six times a call, the isolation's
// derivative four), and the math library's ldexp, a call with its own range
// checks, costs some forty instructions each. Where 2^k is a normal double
// and the product is a normal double (or zero), the product is exact, so it
// is the double that ldexp gives; anywhere else (a subnormal or overflowing
// result, which ldexp rounds, or an exponent beyond the normal range) the
// library's ldexp decides.
//
// Special cases:
//   x = +-0                 +-0 (the product keeps the sign, as ldexp does)
//   a subnormal or overflowing product, k outside [-1022, 1023]
//                           std::ldexp(x, k)
//   x NaN or infinite       std::ldexp(x, k) (the callers pass finite values)
//   exponentOf: x zero, subnormal, NaN or infinite
//                           std::ilogb(x)
#ifndef ZULMTHV_ROOTS_SHARED_POWER_OF_TWO_HPP
#define ZULMTHV_ROOTS_SHARED_POWER_OF_TWO_HPP

#include <cmath>
#include <cstdint>
#include <cstring>

namespace zulmthv::roots {

inline double timesPowerOfTwo(double x, int k) noexcept {
    if (k >= -1022 && k <= 1023) {
        const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
        double scale = 0.0;
        std::memcpy(&scale, &bits, sizeof scale);
        const double product = x * scale;
        const double magnitude = std::fabs(product);
        if ((magnitude >= 0x1p-1022 && magnitude <= 0x1.fffffffffffffp+1023) || x == 0.0) {
            return product;
        }
    }
    return std::ldexp(x, k);
}

// std::ilogb(x): for a normal x, its biased exponent less the bias.
inline int exponentOf(double x) noexcept {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased != 0 && biased != 0x7ff) {
        return biased - 1023;
    }
    return std::ilogb(x);
}

}  // namespace zulmthv::roots

#endif
