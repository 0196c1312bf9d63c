// Whether a result of the quadratic formula (roots/quadratic_steps.hpp) is
// sound: every root it reports has a backward error of at most kSoundBound,
// and a verdict of no real root comes from a discriminant whose two terms
// were computed to full relative precision.
//
// The roots are checked with roots/backward_error.hpp. The verdict needs no
// evaluation: the steps' rounding error on D is a few ulps of the larger
// term m = max(b*b, |4ac|), far inside their tolerance of 100 ulps of m, so
// the sign is right unless a term left the normal range. A finite m of at
// least 2^-1020 has each term exact to an ulp of m (a subnormal or
// flushed-to-zero term errs by at most 2^-1075, under an ulp of m); m is
// never infinite with count 0.
//
// Special cases:
//   a coefficient NaN or infinite   never sound here; the caller keeps the
//                                   formula's documented values for them
#ifndef ZULMTHV_ROOTS_QUADRATIC_SOUNDNESS_HPP
#define ZULMTHV_ROOTS_QUADRATIC_SOUNDNESS_HPP

#include <cmath>

#include "roots/backward_error.hpp"
#include "roots/quadratic_steps.hpp"

namespace zulmthv::quadratic {

// The smallest larger term of D whose sign the steps get right: 2^-1020.
inline constexpr double kSmallestTrustedTerm = 0x1p-1020;

inline bool isSound(double a, double b, double c, const Roots& r) noexcept {
    const double p[3] = {a, b, c};
    switch (r.count) {
        case 2:
            return roots::isSoundRoot(p, 2, r.first) && roots::isSoundRoot(p, 2, r.second);
        case 1:
            return roots::isSoundRoot(p, 2, r.first);
        default:
            break;
    }
    const double ac4 = std::fabs((4.0 * a) * c);
    const double bb = b * b;
    const double m = ac4 > bb ? ac4 : bb;
    return m >= kSmallestTrustedTerm && m <= 0x1.fffffffffffffp+1023;
}

}  // namespace zulmthv::quadratic

#endif
