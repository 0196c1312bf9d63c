// Maximum and minimum of two doubles that are known not to be NaN, such as
// magnitudes of finite elements. std::fmax and std::fmin must treat a NaN
// operand specially, so compilers call the math library for them instead of
// emitting one instruction; in the inner loops that call dominated the cost.
// For non-NaN operands the results are the same.
#ifndef ZULMTHC_MIN_MAX_HPP
#define ZULMTHC_MIN_MAX_HPP

namespace zulmthc {

inline double larger(double a, double b) { return a > b ? a : b; }

inline double smaller(double a, double b) { return a < b ? a : b; }

}  // namespace zulmthc

#endif
