// Ferrari's steps for the real roots of the monic quartic
// x^4 + a*x^3 + b*x^2 + c*x + d (roots/quartic/ferrari.cpp): they empty the
// output, append 0, 2 or 4 roots two at a time and return the status of the
// last sibling call, as cmath_solveQuartic reports them when they pass its
// check.
#ifndef ZULMTHV_ROOTS_QUARTIC_FERRARI_HPP
#define ZULMTHV_ROOTS_QUARTIC_FERRARI_HPP

#include "frame/status.hpp"
#include "roots/quartic/output.hpp"

namespace zulmthv::quartic {

Status solveByFerrari(double a, double b, double c, double d, QuarticOutput* roots) noexcept;

}  // namespace zulmthv::quartic

#endif
