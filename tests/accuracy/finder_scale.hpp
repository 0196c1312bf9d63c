// The root finder's scale s (x = s z), computed the way the finder computes
// it: the least-squares slope m of log|c_i| over the nonzero coefficients,
// through the 2 x 2 matrix library, and s = exp(-m); 1 with fewer than two
// nonzero coefficients, NaN when a matrix call fails. The C++ header holds
// the computation (zul::complex_roots needs it); the accuracy tools use it to
// build the very companion matrix the finder builds.
#ifndef ZUL_TESTS_ACCURACY_FINDER_SCALE_HPP
#define ZUL_TESTS_ACCURACY_FINDER_SCALE_HPP

#include <limits>
#include <vector>

#include "zulmthv142_x64.hpp"

namespace zul::accuracy {

inline double finderScale(const std::vector<double>& c) {
    double s = 1.0;
    return zul::detail::companion_scale(zul::lowest_first(c), s) < 0 ? std::numeric_limits<double>::quiet_NaN() : s;
}

}  // namespace zul::accuracy

#endif
