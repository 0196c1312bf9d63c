// The coefficients in powers of x of a fit made in the centred, scaled
// variable of fit/centred_qr.hpp.
//
// With s = x * 2^-xExponent and mu = centre * 2^-xExponent (both exact
// scalings), t = s - mu: the polynomial in t is shifted to one in s by
// Horner's scheme (the Taylor shift by -mu), and the coefficient of s^k is
// then scaled by 2^(yExponent - k xExponent), exactly again. The shift is the
// only rounding: its error is that of expressing the fit in powers of x at
// all, about eps * sum |a_k| |x|^k at the points.
#ifndef ZULMTHV_FIT_POWER_COEFFICIENTS_HPP
#define ZULMTHV_FIT_POWER_COEFFICIENTS_HPP

#include "fit/centred_qr.hpp"

namespace zulmthv::fit {

// The coefficients, highest power first (a3, a2, a1, a0), of the fit whose
// coefficients in t are inT, lowest first. Returns false when one of them is
// beyond the range of double (then `highestFirst` holds that infinity).
bool powerCoefficients(const CentredFrame& frame, const double inT[4],
                       double highestFirst[4]) noexcept;

}  // namespace zulmthv::fit

#endif
