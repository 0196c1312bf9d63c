// fitSecondOrderPolynomial: the least-squares parabola, the fallback of the
// third-order fit. Internal: hidden, never exported.
#ifndef ZULMTHV_FIT_FIT_SECOND_ORDER_POLYNOMIAL_HPP
#define ZULMTHV_FIT_FIT_SECOND_ORDER_POLYNOMIAL_HPP

#include <cstdint>

#include "frame/siblings.hpp"
#include "frame/status.hpp"

namespace zulmthv {

// Fits y ~ a2*x^2 + a1*x + a0 through points[0 .. count - 1] (count 0 or less
// means no point) by least squares. On success writes a0, then a1, then a2,
// and returns the matrix solve's status; on failure returns the first failing
// status of the matrix library (CMATH_E_SINGULAR from the solve included)
// and writes nothing.
Status fitSecondOrderPolynomial(const cmath_vect* points, std::int32_t count, double* a2,
                                double* a1, double* a0) noexcept;

// The same, and `solveStatus` receives the status of the matrix solve when
// the fit got that far (it is left alone otherwise), so that a caller can
// tell the solve's refusal from the same code of another call.
Status fitSecondOrderPolynomial(const cmath_vect* points, std::int32_t count, double* a2,
                                double* a1, double* a0, Status& solveStatus) noexcept;

}  // namespace zulmthv

#endif
