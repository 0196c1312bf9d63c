// Real roots of a monic cubic, each accurate relative to itself: one root
// polished by Newton's method, the other two from the quadratic left by
// deflating it, polished on the cubic.
#ifndef ZULMTHV_ROOTS_CUBIC_BY_DEFLATION_HPP
#define ZULMTHV_ROOTS_CUBIC_BY_DEFLATION_HPP

#include <cstdint>

#include "roots/cubic/steps.hpp"

namespace zulmthv::cubic {

// The real roots of x^3 + a x^2 + b x + c, coefficients finite and at most
// about 8 in magnitude (roots/cubic/scaling.hpp brings them there), in the
// solver's conventions: three distinct roots smallest, largest, middle; a
// double root after the simple one; or one root. A complex pair whose real
// part is itself a sound root is given as the double root when
// writtenCount is 3 (the closed form took it for one), and left out
// otherwise. `starts` are values near the roots to polish first (the closed
// form's, scaled alike; non-finite ones are passed over).
Roots rootsByDeflation(double a, double b, double c, const Roots& starts,
                       std::int32_t writtenCount) noexcept;

// The roots beside a sound root x1 of x^3 + a x^2 + b x + c, on the
// coefficients as they are (no scaling): the quadratic left by deflating x1
// in the stable direction, solved by the quadratic's checked formula (which
// scales it exactly where its own terms leave the range), its roots polished
// on the cubic; conventions as above. For cubics whose coefficients span
// more than the exponent range, where one scaling of the cubic cannot keep
// them all.
Roots rootsBesideAnchor(double a, double b, double c, double x1,
                        std::int32_t writtenCount) noexcept;

}  // namespace zulmthv::cubic

#endif
