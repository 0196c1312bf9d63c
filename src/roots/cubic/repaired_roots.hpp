// The cubic's repair, for values that fail the soundness check.
#ifndef ZULMTHV_ROOTS_CUBIC_REPAIRED_ROOTS_HPP
#define ZULMTHV_ROOTS_CUBIC_REPAIRED_ROOTS_HPP

#include "roots/cubic/steps.hpp"

namespace zulmthv::cubic {

// The sound roots of x^3 + a x^2 + b x + c in the solver's conventions, in
// place of the closed form's `written` values, which failed the check; the
// written values themselves where the repair does no better (non-finite
// coefficients, roots beyond the range of double).
Roots repairedRoots(double a, double b, double c, const Roots& written) noexcept;

}  // namespace zulmthv::cubic

#endif
