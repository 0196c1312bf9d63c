// cmath_solveQuadratic: real roots of a*x^2 + b*x + c = 0.
//
// Special cases:
//   a == 0, b == 0      CMATH_E_SINGULAR, roots 0.0, 0.0, count 0 (whatever c is)
//   a == 0              linear: -c/b twice, count 1
//   D slightly below 0  counts as zero when within 100 ulps of the larger of the
//                       two terms of D: double root
//   D further below 0   no real root: 0.0, 0.0, count 0
//   NaN in a, b or c    flows through the formulas; a NaN discriminant takes the
//                       two-root branch, giving NaN roots with count 2
//   an infinite a, b, c the formulas' values, unchecked
//   b*b or 4ac over- or underflows (finite coefficients): the formula's result
//                       fails the check and is replaced by the same formula on
//                       exactly scaled coefficients, when that gives fewer
//                       unsound roots (a root beyond the range of double, or
//                       below its normal range, stays unsound either way)
//
// The two roots are formed so that neither subtracts nearly equal numbers:
// q = -(b + sgn(b) sqrt(D)) / 2 has no cancellation, and the roots are q/a and
// c/q (Vieta); roots/quadratic/steps.hpp holds the steps, whose order of
// operations fixes the last bits of the roots. Every result is checked
// (roots/quadratic/soundness.hpp): a sound one is returned as it is, so the
// check costs a sound call only its evaluation. The linear root is the
// correctly rounded -c/b and needs no check.
#include <cmath>
#include <cstdint>

#include "frame/status.hpp"
#include "roots/quadratic/sound_roots.hpp"
#include "roots/quadratic/soundness.hpp"
#include "roots/quadratic/steps.hpp"

namespace {

// A result that failed the range tests: the checked and repaired one,
// written to the outputs. Kept out of line and reached by a tail call, so
// that a sound call pays nothing for it.
[[gnu::noinline, gnu::cold]] std::int32_t checkedInto(double a, double b, double c,
                                                      double* root1, double* root2,
                                                      std::int32_t* count) noexcept {
    const zulmthv::quadratic::Roots found = zulmthv::quadratic::soundRoots(a, b, c);
    *root1 = found.first;
    *root2 = found.second;
    *count = found.count;
    return zulmthv::kSuccess;
}

}  // namespace

extern "C" std::int32_t cmath_solveQuadratic(double a, double b, double c, double* root1,
                                             double* root2, std::int32_t* count) {
    *root1 = 0.0;
    *root2 = 0.0;
    *count = 0;

    if (a == 0.0) {
        if (b == 0.0) {
            return zulmthv::kSingular;
        }
        const double x = (-c) / b;
        *root1 = x;
        *root2 = x;
        *count = 1;
        return zulmthv::kSuccess;
    }

    const zulmthv::quadratic::Roots found = zulmthv::quadratic::steps(a, b, c);
    if (found.count == 0 && found.terms >= zulmthv::quadratic::kSmallestTrustedTerm) {
        // No real root, from terms in range: the outputs already say so.
        // Branching on the count here, which the inlined steps fixed on
        // each path, lets that path return without storing again.
        return zulmthv::kSuccess;
    }
    if (!zulmthv::quadratic::staysInRange(found)) [[unlikely]] {
        return checkedInto(a, b, c, root1, root2, count);
    }
    *root1 = found.first;
    *root2 = found.second;
    *count = found.count;
    return zulmthv::kSuccess;
}
