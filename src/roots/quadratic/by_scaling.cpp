// The quadratic formula on exactly scaled coefficients (after Goualard, "The
// ins and outs of solving quadratic equations with floating-point
// arithmetic", ACM TOMS 2023).
//
// With x = 2^k y and the whole equation multiplied by 2^m,
//
//   a' = a 2^(2k+m),  b' = b 2^(k+m),  c' = c 2^m,
//
// every coefficient is multiplied by a power of two, exactly unless it falls
// below the normal range, so the steps on a', b', c' round as they would on
// a, b, c with an unbounded exponent, and 2^k y' are their roots.
//   k   balances a' and c' (2k = ilogb c - ilogb a, rounded down), so that
//       the roots' product is near 1: neither root is forced out of range by
//       the other; with c = 0 it brings the root -b/a near 1 instead.
//   m   brings the largest of a', b', c' to [1, 2): b'b' and 4a'c' are then
//       at most 16 and cannot overflow, and the larger of them is at least
//       about 2^-3, far from underflow.
// What b*b/(4ac) is does not change, so when b dominates, a' c' is tiny; it
// is then negligible in D, as it is in exact arithmetic.
//
// Special cases:
//   b = c = 0           the double root 0; k = m-scaling of a alone
//   a root beyond the range of double   2^k y' overflows or underflows: the
//                       caller finds it unsound and keeps its own result
#include "roots/quadratic/by_scaling.hpp"

#include <cmath>

namespace zulmthv::quadratic {

namespace {

// ilogb for non-zero v; the smallest int for zero, so that it loses every max.
int exponentOf(double v) noexcept { return v == 0.0 ? -100000 : std::ilogb(v); }

int larger(int x, int y) noexcept { return x > y ? x : y; }

}  // namespace

Roots solveByScaling(double a, double b, double c) noexcept {
    const int ea = std::ilogb(a);
    const int eb = exponentOf(b);
    const int ec = exponentOf(c);

    int k = 0;
    if (c != 0.0) {
        k = (ec - ea) >> 1;  // arithmetic shift: rounded down either side of 0
    } else if (b != 0.0) {
        k = eb - ea;
    }
    const int m = -larger(ea + 2 * k, larger(eb + k, ec));

    const Roots scaled =
        steps(std::ldexp(a, 2 * k + m), std::ldexp(b, k + m), std::ldexp(c, m));
    return Roots{std::ldexp(scaled.first, k), std::ldexp(scaled.second, k), scaled.count,
                 scaled.terms};
}

}  // namespace zulmthv::quadratic
