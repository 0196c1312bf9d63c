// Whether a result of the quadratic formula (roots/quadratic/steps.hpp) is
// sound: every root it reports has a backward error of at most kSoundBound,
// and a verdict of no real root comes from a discriminant whose two terms
// were computed to full relative precision.
//
// The formula itself gives the proof where no quantity leaves the normal
// range, so that is tested first, by comparisons only:
//   - D's larger term m = max(b*b, |4ac|) lies in [2^-1020, 2^1016]:
//     each term is then exact to an ulp of m (a smaller term that underflows
//     errs by at most 2^-1075, under an ulp of m), so D errs by a few ulps
//     of m, far inside the steps' tolerance of 100 ulps: the verdict of no
//     real root is right, and so is the choice between one and two;
//   - each root is finite and normal (an exact 0, for c = 0 or at the
//     double root with b = 0, is left to the evaluation, which passes it).
// Then q = -(b + sgn(b) sqrt(D)) / 2 adds two numbers of one sign, and the
// roots q/a and c/q are exact roots of a x^2 + b x + c' with c' within a few
// ulps of m / (4|a|) of c; at either root that moves p by a few ulps of the
// size of its terms. Where D is within the tolerance of zero, p at -b/(2a)
// is D / (4a), at most 100 ulps of m / (4|a|) again. So a result that passes
// these tests has a backward error of at most about 1e-14, and needs no
// evaluation (tests/unit/quadratic_soundness_test.cpp measures it over
// every range). Only a result that fails them is evaluated root by root
// (roots/shared/backward_error.hpp), and a verdict of no root from out-of-range
// terms is never trusted.
//
// Special cases:
//   a coefficient NaN or infinite   never sound here; the caller keeps the
//                                   formula's documented values for them
#ifndef ZULMTHV_ROOTS_QUADRATIC_SOUNDNESS_HPP
#define ZULMTHV_ROOTS_QUADRATIC_SOUNDNESS_HPP

#include <cmath>

#include "roots/quadratic/steps.hpp"
#include "roots/shared/backward_error.hpp"

namespace zulmthv::quadratic {

// The range of the larger term of D in which the steps get the sign of D
// right: from 2^-1020 up to 2^1016, where the tolerance -100 eps m still
// does not overflow (beyond it the tolerance is -inf and every negative D
// takes the double root).
inline constexpr double kSmallestTrustedTerm = 0x1p-1020;
inline constexpr double kLargestTrustedTerm = 0x1p+1016;

// The proof above: no quantity of the formula left the normal range. A root
// that is exactly 0 (c = 0, or b = 0 for the double root) fails this test
// and is evaluated instead, where it passes.
//
// The two roots are tested together, the smaller magnitude against the
// bottom of the normal range and the larger against its top: four
// operations fewer than two separate range tests on the path every sound
// call takes. A NaN root can slip past the pair of comparisons (the
// processor's min and max return their second operand when either is NaN),
// but only from a NaN or infinite coefficient (with finite ones and D's
// larger term in range, q is finite and nonzero), and for those the checked
// path keeps the formula's values as they are: the result is the same.
inline bool staysInRange(const Roots& r) noexcept {
    if (r.count == 0) {
        // The tolerance is finite here (an infinite one never exceeds D).
        return r.terms >= kSmallestTrustedTerm;
    }
    const double m1 = std::fabs(r.first);
    if (r.count == 1) {
        // The double root, the same double in both places.
        return r.terms >= kSmallestTrustedTerm && r.terms <= kLargestTrustedTerm &&
               m1 >= 0x1p-1022 && m1 <= 0x1.fffffffffffffp+1023;
    }
    const double m2 = std::fabs(r.second);
    const double smaller = m1 < m2 ? m1 : m2;
    const double larger = m1 > m2 ? m1 : m2;
    return r.terms >= kSmallestTrustedTerm && r.terms <= kLargestTrustedTerm &&
           smaller >= 0x1p-1022 && larger <= 0x1.fffffffffffffp+1023;
}

inline bool isSound(double a, double b, double c, const Roots& r) noexcept {
    if (staysInRange(r)) {
        return true;
    }
    const double p[3] = {a, b, c};
    switch (r.count) {
        case 2:
            return roots::isSoundRoot(p, 2, r.first) && roots::isSoundRoot(p, 2, r.second);
        case 1:
            return roots::isSoundRoot(p, 2, r.first);
        default:
            return false;
    }
}

}  // namespace zulmthv::quadratic

#endif
