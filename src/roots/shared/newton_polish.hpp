// Newton's method from a computed root, safeguarded: a step is taken only
// when it lowers |p|, so the polished root is never worse than the one it
// started from, whatever the start.
//
//   x' = x - p(x) / p'(x), kept while |p(x')| < |p(x)|
//
// It stops at the first of: |p(x)| within the rounding bound of its own
// evaluation (x is a root to working precision), a zero or non-finite
// derivative, a step that does not move x or leaves the finite numbers, a
// step that does not lower |p|, or maxSteps steps. Near a simple root each
// step doubles the correct digits, so a start with a few right digits is done
// in two or three steps; at a multiple root the steps shrink linearly and the
// safeguard ends them where rounding takes over.
//
// The polynomial is c[0] x^n + ... + c[n], highest power first, evaluated by
// plain Horner's rule: the caller keeps the coefficients and x in range (the
// closed forms polish on their exactly scaled coefficients, of moderate size).
#ifndef ZULMTHV_ROOTS_SHARED_NEWTON_POLISH_HPP
#define ZULMTHV_ROOTS_SHARED_NEWTON_POLISH_HPP

#include <cmath>
#include <cstdint>

#include "roots/shared/backward_error.hpp"

namespace zulmthv::roots {

// p'(x) by Horner's rule on the derivative's coefficients.
inline double derivativeHighFirst(const double* c, std::int32_t n, double x) noexcept {
    double slope = c[0] * static_cast<double>(n);
    for (std::int32_t i = 1; i < n; ++i) {
        slope = slope * x + c[i] * static_cast<double>(n - i);
    }
    return slope;
}

// x polished by at most maxSteps safeguarded Newton steps.
inline double polishRoot(const double* c, std::int32_t n, double x, std::int32_t maxSteps) noexcept {
    if (!std::isfinite(x)) {
        return x;
    }
    Evaluation at = hornerHighFirst(c, n, x);
    for (std::int32_t step = 0; step < maxSteps; ++step) {
        if (!(std::fabs(at.value) > at.error)) {
            break;  // a root to working precision (or p is not a number)
        }
        const double slope = derivativeHighFirst(c, n, x);
        if (slope == 0.0 || !std::isfinite(slope)) {
            break;
        }
        const double next = x - at.value / slope;
        if (next == x || !std::isfinite(next)) {
            break;
        }
        const Evaluation there = hornerHighFirst(c, n, next);
        if (!(std::fabs(there.value) < std::fabs(at.value))) {
            break;
        }
        x = next;
        at = there;
    }
    return x;
}

}  // namespace zulmthv::roots

#endif
