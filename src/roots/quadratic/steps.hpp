// The quadratic formula as cmath_solveQuadratic computes it, for a != 0:
// shared by the exported function and by its repair on exactly scaled
// coefficients (roots/quadratic/by_scaling.hpp), which must take the same
// steps on other numbers.
//
//   D = b*b - (4a)*c; D below -100 DBL_EPSILON max(|4ac|, b*b): no real root;
//   D within that of zero, or sqrt(D) == 0: the double root (b * -0.5) / a;
//   otherwise q = -(b + sgn(b) sqrt(D)) / 2 and the roots q/a and c/q, the
//   larger first when a > 0.
//
// The order of the operations fixes the last bits of the roots.
#ifndef ZULMTHV_ROOTS_QUADRATIC_STEPS_HPP
#define ZULMTHV_ROOTS_QUADRATIC_STEPS_HPP

#include <cmath>
#include <cstdint>

namespace zulmthv::quadratic {

inline constexpr double kDblEpsilon = 2.220446049250313e-16;

struct Roots {
    double first;
    double second;
    std::int32_t count;  // 0, 1 (the double root in both) or 2
    double terms;        // max(b*b, |4ac|), the larger term of D
};

inline Roots steps(double a, double b, double c) noexcept {
    const double ac4 = (4.0 * a) * c;
    const double bb = b * b;
    const double discriminant = bb - ac4;

    // A discriminant this close below zero is rounding noise of a double root.
    const double magnitude = std::fabs(ac4) > bb ? std::fabs(ac4) : bb;
    const double tolerance = (magnitude * -100.0) * kDblEpsilon;
    if (tolerance > discriminant) {
        return Roots{0.0, 0.0, 0, magnitude};
    }

    if (!(discriminant < 0.0)) {
        const double s = std::sqrt(discriminant);
        if (s != 0.0) {
            if (b < 0.0) {
                const double q = (b - s) * -0.5;
                return Roots{q / a, c / q, 2, magnitude};
            }
            const double q = (s + b) * -0.5;
            return Roots{c / q, q / a, 2, magnitude};
        }
    }

    const double x = (b * -0.5) / a;
    return Roots{x, x, 1, magnitude};
}

}  // namespace zulmthv::quadratic

#endif
