// cmathx_refineRoot: Newton's method that knows multiplicity, through the
// C++ layer's refine_root, on a caller's array given highest power first.
#include <cmath>
#include <cstdint>
#include <span>

#include "c_boundary.hpp"

// Refuses bad input in a fixed order (result pointer, coefficient array, step count and
// multiplicity, finiteness), then runs the C++ refinement and copies its fields out. Every refusal
// returns before the first write, so the caller's struct keeps its old contents. A run that does
// not converge is no failure here: it still returns 0, and the converged field tells.
extern "C" ZULMTHX_API std::int32_t cmathx_refineRoot(const double* coefficients, std::int32_t count,
                                                      double start, std::int32_t maxSteps,
                                                      std::int32_t multiplicity,
                                                      cmathx_refinement* result) {
    if (result == nullptr) return ZUL_E_NULL;
    std::span<const double> c;
    const std::int32_t viewed = zul::extension::view_array(coefficients, count, c);
    if (viewed < 0) return viewed;
    if (maxSteps < 0 || multiplicity < 0) return ZUL_E_INVALID_ARGUMENT;
    const zul::PolynomialView p = zul::highest_first(c);
    if (!p.is_finite() || !std::isfinite(start)) return ZUL_E_NONFINITE;
    const zul::Refinement r = zul::refine_root(p, start, maxSteps, multiplicity);
    result->root = r.root;
    result->value = r.at_root.value;
    result->errorBound = r.at_root.error_bound;
    result->steps = r.steps;
    result->multiplicity = r.multiplicity;
    result->converged = r.converged ? 1 : 0;
    return 0;
}
