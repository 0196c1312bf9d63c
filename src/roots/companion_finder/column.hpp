// An element of the last column of the root finder's companion matrix,
// (s^(k - N) * (-c_k)) / c_N, where forming it as written leaves the range
// of double on the way.
#ifndef ZULMTHV_ROOTS_COMPANION_FINDER_COLUMN_HPP
#define ZULMTHV_ROOTS_COMPANION_FINDER_COLUMN_HPP

#include <cmath>
#include <cstdint>

namespace zulmthv::companion {

// True when the element formed as written, power = pow(s, k - N), product =
// power * (-c_k), element = product / c_N, stayed in range on the way: the
// power and the element finite, and, unless c_k is zero, the power and the
// product normal. Only then are its bits those of the written order.
inline bool formedInRange(double power, double product, double element, double ck) noexcept {
    if (!std::isfinite(element) || !std::isfinite(power)) {
        return false;
    }
    return ck == 0.0 || (std::isnormal(power) && std::isnormal(product));
}

// The element from the same s, exponent (k - N < 0), c_k and c_N, each power
// and quotient taken on mantissas with the binary exponents summed apart
// and applied once at the end (ldexp), so that only the element's own range
// counts. NaN stays NaN (a NaN coefficient or scale), a zero c_k gives
// (-c_k) / c_N, and an element beyond the range of double is +-inf, which
// the matrix library refuses.
double columnElement(double s, std::int32_t exponent, double ck, double cN) noexcept;

}  // namespace zulmthv::companion

#endif
