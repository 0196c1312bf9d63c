// The last-column element (s^e * (-c_k)) / c_N, e = k - N < 0, in split
// exponents: the fallback of the root finder where forming it as written
// overflows or underflows on the way (roots/companion_finder/column.hpp).
//
// Special cases:
//   NaN s, c_k or c_N   NaN, as the written order gives
//   c_k = 0             (-c_k) / c_N: the signed zero that a finite power
//                       gives (an infinite one would give NaN)
//   s = 0 or inf        no split possible: the written order's result
//   the element         beyond the range of double: +-inf (refused by the
//                       matrix library); below it: the nearest subnormal or
//                       zero, rounded once by ldexp
//
// s^e is taken as pow(m, e) * 2^(x e) for s = m 2^x, m in [0.5, 1); pow(m,
// e) itself stays finite when |e| <= 1000 (m^-1000 <= 2^1000), so a longer
// exponent is taken in pieces of at most 1000, each piece's mantissa and
// exponent split again with frexp. Each piece is one correctly rounded pow
// and one product: a few roundings in all, of the size of the written
// order's own.
#include "roots/companion_finder/column.hpp"

#include <cmath>
#include <cstdint>

namespace zulmthv::companion {

namespace {

// A double as mantissa times 2^exponent, the mantissa kept in [0.5, 1).
struct Split {
    double mantissa = 1.0;
    std::int64_t exponent = 0;

    void times(double v) noexcept {
        int e = 0;
        const double m = std::frexp(v, &e);
        mantissa *= m;
        exponent += e;
        renormalise();
    }
    void over(double v) noexcept {
        int e = 0;
        const double m = std::frexp(v, &e);
        mantissa /= m;
        exponent -= e;
        renormalise();
    }
    void renormalise() noexcept {
        int e = 0;
        mantissa = std::frexp(mantissa, &e);
        exponent += e;
    }
    double value() const noexcept {
        // Beyond +-2^11 the result is 0 or inf either way; clamped so that
        // the int conversion cannot wrap.
        const std::int64_t e = exponent > 4096 ? 4096 : (exponent < -4096 ? -4096 : exponent);
        return std::ldexp(mantissa, static_cast<int>(e));
    }
};

constexpr std::int32_t kLongestPiece = 1000;

}  // namespace

double columnElement(double s, std::int32_t exponent, double ck, double cN) noexcept {
    if (std::isnan(s) || std::isnan(ck) || std::isnan(cN)) {
        return (std::pow(s, static_cast<double>(exponent)) * (-ck)) / cN;
    }
    if (ck == 0.0) {
        return (-ck) / cN;
    }
    if (!(s > 0.0) || !std::isfinite(s) || !std::isfinite(ck) || cN == 0.0 || !std::isfinite(cN)) {
        return (std::pow(s, static_cast<double>(exponent)) * (-ck)) / cN;
    }
    int sExponent = 0;
    const double sMantissa = std::frexp(s, &sExponent);
    Split element;
    std::int32_t left = exponent;
    while (left != 0) {
        const std::int32_t piece = left < -kLongestPiece ? -kLongestPiece : left;
        element.times(std::pow(sMantissa, static_cast<double>(piece)));
        element.exponent += static_cast<std::int64_t>(sExponent) * piece;
        left -= piece;
    }
    element.times(-ck);
    element.over(cN);
    return element.value();
}

}  // namespace zulmthv::companion
