// The real roots of x^4 + a*x^3 + b*x^2 + c*x + d from two quadratic factors
// refined by Newton's method on their coefficients: the quartic solver's
// repair, called only when the check of Ferrari's result fails.
//
// Method (after Orellana and De Michele, "Algorithm 1010: boosting efficiency
// in solving quartic equations with no compromise in accuracy", ACM TOMS
// 46(2), 2020): the quartic, scaled so that its roots are of order 1, is
// written as (x^2 + l1 x + l3)^2 + d2 (x + l2)^2 with a root of the resolvent
// cubic; where d2 <= 0 that is a product of two real quadratics
// (x^2 + alpha1 x + beta1)(x^2 + alpha2 x + beta2), whose coefficients are
// then refined by Newton's method on the four equations
//   alpha1 + alpha2 = a,  beta1 + beta2 + alpha1 alpha2 = b,
//   alpha1 beta2 + alpha2 beta1 = c,  beta1 beta2 = d.
// Each factor's real roots come from the cancellation-free quadratic formula.
// Details and edge cases are at the top of roots/quartic/factor_newton.cpp.
#ifndef ZULMTHV_ROOTS_QUARTIC_FACTOR_NEWTON_HPP
#define ZULMTHV_ROOTS_QUARTIC_FACTOR_NEWTON_HPP

#include <cstdint>

namespace zulmthv::quartic {

// 0, 2 or 4 real roots, a factor's two together, a double root twice.
struct RealRoots {
    double values[4];
    std::int32_t count;
};

// The real roots of the monic quartic with finite coefficients a, b, c, d.
RealRoots realRootsByFactorNewton(double a, double b, double c, double d) noexcept;

}  // namespace zulmthv::quartic

#endif
