// cmath_double_equal: equality of doubles within a few units in the last place.
//
//   exactly equal (0.0 == -0.0, inf == inf)   equal
//   NaN against anything                        not equal
//   an infinity against a finite value          not equal
//   finite values                               |a - b| <= 4 eps max(|a|, |b|)
//
// The tolerance is relative, so a comparison with 0.0 is exact: no non-zero
// value, however small, is within a relative distance of 0.0.
#include <cfloat>
#include <cmath>

#include "zulmthl142_x64.h"

extern "C" int32_t cmath_double_equal(double a, double b) {
    if (a == b) {
        return 1;
    }
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return 0;
    }
    const double larger = std::fmax(std::fabs(a), std::fabs(b));
    // |a - b| may overflow to infinity for values of opposite sign near
    // DBL_MAX; the test then correctly fails.
    return std::fabs(a - b) <= (CMATH_DOUBLE_EQUAL_EPSILONS * DBL_EPSILON) * larger ? 1 : 0;
}
