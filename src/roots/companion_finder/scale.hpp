// The scale of the companion-matrix root finder.
//
// The root finder substitutes x = s*z so that the coefficients of the
// polynomial in z are of comparable size. s comes from the least-squares line
// L = m*i + k through the points (i, log|c_i|) of the non-zero coefficients:
// along that line |c_i| s^i stays about constant when s = exp(-m).
#ifndef ZULMTHV_ROOTS_COMPANION_FINDER_SCALE_HPP
#define ZULMTHV_ROOTS_COMPANION_FINDER_SCALE_HPP

#include <cstdint>

#include "frame/status.hpp"

namespace zulmthv::companion {

// The scale for c[0] ... c[degree] into *scale.
//
// With fewer than two non-zero coefficients there is no line: *scale = 1.0
// and the result is kSuccess, no sibling call made. Otherwise the 2 x 2
// normal matrix is inverted and the right-hand side mapped through it by the
// 2 x 2 matrix library; a failing status of either call is returned and
// *scale is not written, and on success the result is the status of the
// mapping. A NaN coefficient counts as non-zero and makes the scale NaN; an
// infinite one makes it NaN too whenever another coefficient is non-zero.
Status scale(const double* c, std::int32_t degree, double* scale) noexcept;

}  // namespace zulmthv::companion

#endif
