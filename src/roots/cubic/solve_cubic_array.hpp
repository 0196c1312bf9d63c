// solveCubicArray: the cubic solver in its fixed-array form, for the quartic
// solver's resolvent. Internal: hidden, never exported.
#ifndef ZULMTHV_ROOTS_CUBIC_SOLVE_CUBIC_ARRAY_HPP
#define ZULMTHV_ROOTS_CUBIC_SOLVE_CUBIC_ARRAY_HPP

#include <cstdint>

#include "frame/status.hpp"

namespace zulmthv {

// Real roots of x^3 + a*x^2 + b*x + c = 0 into roots[0..2], their number
// (3 or 1) into *count: the closed form's values, unchecked and unrepaired,
// which the quartic's results are built from. cmath_solveCubic gives the same
// values bit for bit wherever they are sound, and its repaired ones where
// they are not. With one root, roots[1] and roots[2] are left as they were.
// Makes no container call, allocates nothing, and always returns kSuccess.
Status solveCubicArray(double a, double b, double c, double* roots, std::int32_t* count) noexcept;

}  // namespace zulmthv

#endif
