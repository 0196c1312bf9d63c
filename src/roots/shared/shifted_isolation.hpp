// The real roots near a double root that the search by isolation reported,
// found again after moving the origin there: the quartic repair's last
// resort's second look at tight clusters (roots/quartic/last_resort.cpp).
//
// Why: where real roots lie within about 1e-3 of each other, relative, p's
// values between them are below the rounding of its evaluation at x, and
// the search by isolation, which needs their signs, reports the critical
// point between them as a double root. The same roots seen from that point,
// as roots of q(t) = p(c + t), are far apart relative to their distance
// from it: q's coefficients, computed once with twice the working precision
// (a Taylor shift by Horner's scheme in double-double arithmetic, without
// fused operations) and rounded to double, carry their own bits, and the
// search on q tells the roots apart down to separations of about 1e-8 of
// their size (four roots; wider for fewer).
//
// Steps: the polynomial is scaled by a power of two, x = 2^e y, with 2^e
// near c, so that the double-double products neither overflow nor lose bits
// to underflow; shifted to the scaled c; q's real roots by isolation
// (roots/shared/real_roots_by_isolation.hpp); each root t scaled back,
// (c' + t) 2^e.
//
// Special cases:
//   c = 0, or a coefficient that the scaling would take out of the normal
//                        range          nothing to do: false
#ifndef ZULMTHV_ROOTS_SHARED_SHIFTED_ISOLATION_HPP
#define ZULMTHV_ROOTS_SHARED_SHIFTED_ISOLATION_HPP

#include <cstdint>

namespace zulmthv::roots {

// The real roots of p = c[0] x^n + ... + c[n] (1 <= n <= 4, c[0] != 0, all
// finite) as seen from `centre`, in ascending order, a double root twice,
// into roots[0 .. n-1], and their count in *count; false (nothing written)
// where the scaling is out of range.
bool realRootsByIsolationFrom(const double* c, std::int32_t n, double centre, double* roots,
                              std::int32_t* count) noexcept;

}  // namespace zulmthv::roots

#endif
