// The root finder's scale s (x = s z), computed the way the finder computes
// it: the least-squares slope m of log|c_i| over the nonzero coefficients,
// through the 2 x 2 matrix library, and s = exp(-m); 1 with fewer than two
// nonzero coefficients, NaN when a matrix call fails. The accuracy tools use
// it to build the very companion matrix the finder builds.
#ifndef ZUL_TESTS_ACCURACY_FINDER_SCALE_HPP
#define ZUL_TESTS_ACCURACY_FINDER_SCALE_HPP

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "zulmath142_x64.h"

namespace zul::accuracy {

inline double finderScale(const std::vector<double>& c) {
    double n = 0, sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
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
    if (!(n > 1.0)) return 1.0;
    const cmath_matrix normal = {sxx, sx, sx, n};
    cmath_matrix inverse;
    cmath_vect mapped;
    const cmath_vect rhs = {sxy, sy};
    if (cmath_matrix_initInverse(&inverse, &normal) < 0 ||
        cmath_matrix_mapPoint(&inverse, &rhs, &mapped) < 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::exp(-mapped.x);
}

}  // namespace zul::accuracy

#endif
