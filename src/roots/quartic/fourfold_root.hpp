// The quartic solver's test for a fourfold root.
//
// Ferrari's steps give a perfect fourth power (x + h)^4 no root at all: its
// resolvent has the triple root 2h^2, where R, S and T all vanish, so both
// quadratic factors have D2 = E2 = 0 and the strict factor tests reject them.
// The quartic solver asks this test only after every resolvent root has been
// tried and nothing was appended, so no other quartic changes its result.
//
// The test: with h = a/4 (a * 0.25, exact), the quartic is taken for
// (x + h)^4 when b/h^2, c/h^3 and d/h^4 are 6, 4 and 1 to within a relative
// 100 * DBL_EPSILON each, and, for h == 0, when b, c and d are exactly 0.
//   - Scale-free: x -> s*x scales a, b, c, d by s, s^2, s^3, s^4 and leaves
//     the three ratios unchanged, so x^4 = 0 and (x - 1e-75)^4 are decided
//     alike. The ratios are formed by one division at a time, each step
//     towards 1, so no intermediate overflows or underflows when the quartic
//     is close to a fourth power; one that is far from it may overflow or
//     underflow, and then it fails the test, as it should.
//   - Exact where it can be: (x - 2)^4 (a = -8, b = 24, c = -32, d = 16) gives
//     exactly 6, 4 and 1, and x^4 = 0 takes the h == 0 branch.
//   - Tight: 100 ulps covers coefficients rounded from decimals or multiplied
//     out in double, and no more. A quartic this close to (x + h)^4 without
//     real roots has its complex roots within about (2e-14)^(1/4) = 4e-4 * |h|
//     of -h, which is the accuracy a fourfold root has at double precision
//     anyway. (x^2 + 1)^2 and x^4 + 1 are far from any fourth power and stay
//     without roots.
//   - NaN or infinite coefficients fail every comparison: no root.
#ifndef ZULMTHV_ROOTS_QUARTIC_FOURFOLD_ROOT_HPP
#define ZULMTHV_ROOTS_QUARTIC_FOURFOLD_ROOT_HPP

#include <cmath>

namespace zulmthv::quartic {

inline constexpr double kFourfoldTolerance = 100.0 * 2.220446049250313e-16;

inline bool closeTo(double ratio, double target) noexcept {
    return std::fabs(ratio - target) <= target * kFourfoldTolerance;
}

// Whether x^4 + a*x^3 + b*x^2 + c*x + d is (x + a/4)^4, as described above.
inline bool isFourthPower(double a, double b, double c, double d) noexcept {
    const double h = a * 0.25;
    if (h == 0.0) {
        return b == 0.0 && c == 0.0 && d == 0.0;
    }
    return closeTo((b / h) / h, 6.0) && closeTo(((c / h) / h) / h, 4.0) &&
           closeTo((((d / h) / h) / h) / h, 1.0);
}

// The fourfold root -a/4, in the form the first factor's roots take when D and
// R are both 0, so that x^4 = 0 gives +0.0.
inline double fourfoldRoot(double a) noexcept { return 0.0 - a * 0.25; }

}  // namespace zulmthv::quartic

#endif
