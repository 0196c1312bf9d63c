// The quadratic formula's result, checked and, where it fails, repaired:
// what cmath_solveQuadratic returns for a != 0, and what the cubic's repair
// solves the quadratic left by deflation with.
#ifndef ZULMTHV_ROOTS_QUADRATIC_SOUND_ROOTS_HPP
#define ZULMTHV_ROOTS_QUADRATIC_SOUND_ROOTS_HPP

#include "roots/quadratic/steps.hpp"

namespace zulmthv::quadratic {

// The roots of a x^2 + b x + c (a != 0) by the formula, where they pass the
// check (roots/quadratic/soundness.hpp); otherwise the formula's result on
// exactly scaled coefficients (roots/quadratic/by_scaling.hpp) where that
// does better. NaN and infinite coefficients get the formula's values.
Roots soundRoots(double a, double b, double c) noexcept;

}  // namespace zulmthv::quadratic

#endif
