// The scale s = exp(-m) of the companion-matrix root finder, m being the slope
// of the least-squares line through (i, log|c_i|) for every non-zero c_i.
//
// Special cases:
//   zero coefficients      take no part (log 0 would be -inf)
//   one non-zero (or none) n <= 1, no line: s = 1.0, no sibling call
//   NaN coefficient        counts as non-zero; log|NaN| is NaN, so s is NaN
//   infinite coefficient   log gives +inf; with another non-zero point the
//                          mapping meets inf - inf and s is NaN
//   any degree             the normal matrix holds sums of whole numbers,
//                          finite for every degree a vector can hold, and
//                          its determinant n*Sxx - Sx*Sx (n^2 times the
//                          variance of the i) stays far from zero, so the
//                          inverse does not fail
//
// The normal equations of L = m*i + k are
//   ( Sxx  Sx ) (m)   (Sxy)
//   ( Sx   n  ) (k) = (Sy )
// solved by inverting the symmetric matrix and mapping (Sxy, Sy) through the
// inverse; only the slope, the mapped x, is used. The sums are running sums
// in index order, each term formed as written (i*i, L*i), which fixes the
// last bits of s.
#include "roots/companion_finder/scale.hpp"

#include <cmath>
#include <cstdint>

#include "frame/siblings.hpp"

namespace zulmthv::companion {

Status scale(const double* c, std::int32_t degree, double* scale) noexcept {
    double n = 0.0;
    double sx = 0.0;
    double sxx = 0.0;
    double sy = 0.0;
    double sxy = 0.0;
    for (std::int32_t i = 0; i <= degree; ++i) {
        // A NaN is not equal to 0.0, so it takes part.
        if (c[i] != 0.0) {
            const double x = static_cast<double>(i);
            const double l = std::log(std::fabs(c[i]));
            n += 1.0;
            sx += x;
            sxx += x * x;
            sy += l;
            sxy += l * x;
        }
    }

    if (!(n > 1.0)) {
        *scale = 1.0;
        return kSuccess;
    }

    const cmath_matrix normal = {sxx, sx, sx, n};
    cmath_matrix inverse = {0.0, 0.0, 0.0, 0.0};
    Status status = cmath_matrix_initInverse(&inverse, &normal);
    if (failed(status)) {
        return status;
    }
    const cmath_vect rightHandSide = {sxy, sy};
    cmath_vect mapped = {0.0, 0.0};
    status = cmath_matrix_mapPoint(&inverse, &rightHandSide, &mapped);
    if (failed(status)) {
        return status;
    }
    *scale = std::exp(-mapped.x);
    return status;
}

}  // namespace zulmthv::companion
