// Whether a fit from the normal equations in powers of x is sound: whether
// its fitted values are as close to the least-squares ones as coefficients
// in powers of x can be.
//
// The normal equations square the condition of the fit, and their power sums
// round away what lies near either end of the range of double, so the
// written steps can succeed with a fit that does not fit. Two tests:
//   - a cheap one on what the steps computed anyway, with no pass over the
//     points: the solve's condition estimate of the (equilibrated) normal
//     matrix above kCompareAbove, or an even power sum of x or a sum of
//     x^k * y so small that its terms may have been rounded into the
//     subnormal range or to zero. A fit that
//     passes it is sound as it is and keeps its bits;
//   - for a fit that does not, the comparison, one pass: the fitted values of
//     the written coefficients and of the repaired ones (fit/centred_qr.hpp,
//     fit/power_coefficients.hpp) against those of the repaired fit in its
//     own centred variable. The written fit is sound, and keeps its bits,
//     when its largest error at the points is within twice the repaired
//     coefficients' own plus four roundings of sum |a_k| |x|^k (about what
//     evaluating any coefficients in powers of x in double costs there) plus
//     the repaired fit's own uncertainty (fit/centred_qr.hpp, large only for
//     points badly spread even in the centred variable and far from any
//     cubic): within the comparison's own noise a fit is never replaced.
// kCompareAbove: measured with the written steps on 1500 random sets of 6
// to 2000 points x = h (c + t), t uniform in [-1, 1], c from 0 to 1, h from
// 1e-3 to 1e3, y a cubic or a parabola in t with and without noise, against
// numpy.polyfit's fitted values: with estimates up to 50, at most 3.3 times
// numpy's error; from 50 to 100 up to 11 times, from 100 to 1000 up to 170
// times, and beyond that worse and worse. The bench's points (uniform over
// [-4, 4], 1e3 to 1e7 of them) have estimates of 31 to 43.
#ifndef ZULMTHV_FIT_FIT_SOUNDNESS_HPP
#define ZULMTHV_FIT_FIT_SOUNDNESS_HPP

#include <cstdint>

#include "fit/centred_qr.hpp"
#include "fit/power_sums.hpp"
#include "frame/siblings.hpp"

namespace zulmthv::fit {

inline constexpr double kCompareAbove = 50.0;

// The cheap test: true when the written fit needs the comparison.
bool worthComparing(const PowerSums<3>& sums, double conditionEstimate) noexcept;

// True when every coordinate is finite (the sums of x and of y are) but a
// higher power sum of the fit of `degree` (2 or 3) is not: the powers
// overflowed, and the solve's refusal of non-finite sums is about the
// method, not the points. The parabola's sums are those of the cubic up to
// x^4 and x^2 * y, to the bit (the same products in the same lanes).
bool powersOverflowed(const PowerSums<3>& sums, int degree) noexcept;

// True when the sums of x and of y are finite: then so is every coordinate
// (an infinity or a NaN stays in a sum once it is in).
bool coordinatesFinite(const PowerSums<3>& sums) noexcept;

// The comparison, one pass over points[0 .. count - 1]: true when `written`
// (highest power first) fits as well as `repaired`, the power form of the
// fit `inT` in `frame`, as the comment above says.
bool asCloseAsRepaired(const cmath_vect* points, std::int32_t count, const CentredFrame& frame,
                       const double inT[4], const double written[4], const double repaired[4],
                       double uncertainty) noexcept;

}  // namespace zulmthv::fit

#endif
