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
//
// The two roots are formed so that neither subtracts nearly equal numbers:
// q = -(b + sgn(b) sqrt(D)) / 2 has no cancellation, and the roots are q/a and
// c/q (Vieta). The order of the operations is part of the contract: it fixes
// the last bits of the roots.
#include <cmath>
#include <cstdint>

#include "frame/status.hpp"

namespace {

constexpr double kDblEpsilon = 2.220446049250313e-16;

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

    const double ac4 = (4.0 * a) * c;
    const double bb = b * b;
    const double discriminant = bb - ac4;

    // A discriminant this close below zero is rounding noise of a double root.
    const double magnitude = std::fabs(ac4) > bb ? std::fabs(ac4) : bb;
    const double tolerance = (magnitude * -100.0) * kDblEpsilon;
    if (tolerance > discriminant) {
        return zulmthv::kSuccess;
    }

    if (!(discriminant < 0.0)) {
        const double s = std::sqrt(discriminant);
        if (s != 0.0) {
            if (b < 0.0) {
                const double q = (b - s) * -0.5;
                *root1 = q / a;
                *root2 = c / q;
            } else {
                const double q = (s + b) * -0.5;
                *root1 = c / q;
                *root2 = q / a;
            }
            *count = 2;
            return zulmthv::kSuccess;
        }
    }

    const double x = (b * -0.5) / a;
    *root1 = x;
    *root2 = x;
    *count = 1;
    return zulmthv::kSuccess;
}
