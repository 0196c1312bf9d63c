// The real roots of a real polynomial of degree at most four by isolation:
// the last resort of the cubic's and the quartic's repairs, for the inputs
// whose coefficients spread over more decades than one power-of-two scaling
// holds (x^3 + 2e-306 x^2 + 4e301 x + 3, whose root -8e-302 no scaled closed
// form keeps).
//
// Method: between two consecutive real critical points (the real roots of
// p', found the same way, down to degree one) p is monotone, so it has at
// most one root there, and one exactly when its signs at the ends differ.
// Outside them, Fujiwara's bound 2 max |c_i / c_0|^(1/i) (formed from the
// exponents alone, so it never overflows) closes the outer brackets. Each
// bracket is bisected on the order of the doubles (the midpoint of the two
// ends' positions in that order, not of their values), which halves the
// number of doubles left in it at every step: 64 steps at most, from
// 1e-300 to 1e300 alike, ending on two adjacent doubles, of which the one
// with the smaller |p| is reported. Signs come from p with every term
// scaled by one power of two (roots/shared/backward_error.hpp's
// scaledEvaluation), which neither overflows nor underflows for finite
// coefficients.
//
// Special cases:
//   a critical point where |p| is within its rounding bound
//                             a double root, listed twice
//   p(x) = 0 exactly at a bisection point
//                             that point is the root
//   roots of p' that coincide (a triple root of p)
//                             one critical point
//   a root beyond the range   the bracket ends at the largest double; no
//                             root reported there
//   a subnormal root          reported as the double the bisection ends on
//                             (its own value, not a neighbour's)
//   a subnormal leading coefficient
//                             p' is formed scaled up by a power of two, so
//                             that its leading coefficient keeps its bits
//                             (the root finder's repair passes the
//                             polynomial as it is); where the coefficients
//                             spread beyond one double exponent's range
//                             (2^-1074 beside 2^1023) no root is reported
//   leading coefficient zero, non-finite coefficients
//                             not handled: the callers pass finite
//                             coefficients and a nonzero leading one
#ifndef ZULMTHV_ROOTS_SHARED_REAL_ROOTS_BY_ISOLATION_HPP
#define ZULMTHV_ROOTS_SHARED_REAL_ROOTS_BY_ISOLATION_HPP

#include <cstdint>

namespace zulmthv::roots {

// The real roots of c[0] x^n + ... + c[n] (1 <= n <= 4, c[0] != 0, all
// finite) in ascending order, a double root twice, into roots[0 .. n-1];
// returns how many.
std::int32_t realRootsByIsolation(const double* c, std::int32_t n, double* roots) noexcept;

// How a candidate result of the repairs measures, for choosing between the
// one they have and the last resort's: `unsound` counts the values that are
// neither sound roots nor below the normal range (a root there carries only
// the bits it has, or underflows to 0, and lies outside the guarantee);
// `missing` whether some value of `all` (the isolated roots) is a well
// conditioned root with no value of `values` within the reach a backward
// error of kSoundBound allows it (ten times its condition, relative).
std::int32_t unsoundCount(const double* c, std::int32_t n, const double* values,
                          std::int32_t count) noexcept;
bool missesWellConditionedRoot(const double* c, std::int32_t n, const double* values,
                               std::int32_t count, const double* all,
                               std::int32_t allCount) noexcept;

}  // namespace zulmthv::roots

#endif
