// cmath_double_max: IEEE 754 maxNum.
//
//   one NaN argument    the other argument
//   two NaN arguments   a NaN
//   +0.0 and -0.0       +0.0, in either order
#include <cmath>

#include "zulmthl142_x64.h"

extern "C" double cmath_double_max(double a, double b) {
    if (std::isnan(a)) {
        return b;
    }
    if (std::isnan(b)) {
        return a;
    }
    if (a > b) {
        return a;
    }
    if (b > a) {
        return b;
    }
    // Equal: only the sign of a zero can differ.
    return std::signbit(a) ? b : a;
}
