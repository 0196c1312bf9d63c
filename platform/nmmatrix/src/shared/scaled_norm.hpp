// Euclidean norms of two or three doubles, scaled so that no square
// overflows or underflows, and built from +, *, / and sqrt only: the math
// library's hypot differs between platforms in its last bit, these do not.
// The operands are finite.
#ifndef ZULMTHC_SCALED_NORM_HPP
#define ZULMTHC_SCALED_NORM_HPP

#include <cmath>

#include "shared/min_max.hpp"

namespace zulmthc {

inline double scaledNorm(double a, double b) {
    const double s = larger(std::fabs(a), std::fabs(b));
    if (s == 0.0) {
        return 0.0;
    }
    const double x = a / s;
    const double y = b / s;
    return s * std::sqrt(x * x + y * y);
}

inline double scaledNorm(double a, double b, double c) {
    const double s = larger(std::fabs(a), larger(std::fabs(b), std::fabs(c)));
    if (s == 0.0) {
        return 0.0;
    }
    const double x = a / s;
    const double y = b / s;
    const double z = c / s;
    return s * std::sqrt(x * x + y * y + z * z);
}

}  // namespace zulmthc

#endif
