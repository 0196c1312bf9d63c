// The quadratic formula on exactly scaled coefficients, for a quadratic
// whose b*b or 4ac over- or underflows although its roots are representable.
#ifndef ZULMTHV_ROOTS_QUADRATIC_BY_SCALING_HPP
#define ZULMTHV_ROOTS_QUADRATIC_BY_SCALING_HPP

#include "roots/quadratic/steps.hpp"

namespace zulmthv::quadratic {

// The roots of a*x^2 + b*x + c (a != 0, all finite) by the same steps as
// the exported solver, taken on 2^m (a 4^k y^2 + b 2^k y + c) with x = 2^k y.
Roots solveByScaling(double a, double b, double c) noexcept;

}  // namespace zulmthv::quadratic

#endif
