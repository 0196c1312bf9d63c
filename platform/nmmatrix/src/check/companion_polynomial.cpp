// Special cases:
//   |z| <= 1            p in powers of z
//   |z| > 1             the reversed polynomial in v = 1 / z, so that no
//                       power of z overflows; but the step from the powers
//                       of z where the reversed one cancels (kCancelled)
//                       and those powers stay in range
//   p' = 0              no step (stepValid false)
//   bound 0 at z = 0    a zero constant term: z = 0 is an exact root,
//                       backward error 0
//   bound < 2^-900      otherwise (|z| <= 1 only; for |z| > 1 the leading 1
//                       keeps it at 1 or more; 0 when every term underflowed)
//                       the terms met underflow: evaluated again with every
//                       coefficient times 2^600 (exact; less where the
//                       largest would pass 2^1000), which leaves the
//                       quotient and the step as they are; a bound still
//                       below: backward error infinite, unmeasured, never
//                       taken for a good value
//   overflow            sums beyond the range give an infinite or NaN
//                       backward error, which every caller takes as the
//                       worst
#include "check/companion_polynomial.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zulmthc {

namespace {

constexpr double kMeasurable = 0x1p-900;
// The reversed form's step z q / (n q - v q') divides by a difference that
// cancels where the constant term dominates p at z (z inside a ring of
// roots of radius above 1, beside a huge constant term: q is then about
// its own top term, and v q' about n q); below this share of n |q| it has
// lost its digits, to exactly 0 at times, which left the value settled
// where it stood.
constexpr double kCancelled = 0x1p-20;
constexpr int kLift = 600;

struct Sums {
    Value p;
    Value dp;
    double bound = 0.0;
};

// f p(z), f p'(z) and f sum |c_i| |z|^i by Horner's rule in powers of z
// (|z| = r <= 1), f a power of two.
Sums powerSums(const double* w, Index n, Value z, double r, bool withStep, double f) {
    Sums s{Value{f, 0.0}, Value{0.0, 0.0}, f};
    for (Index k = n - 1; k >= 0; --k) {
        const double c = w[k] * f;
        if (withStep) {
            const Value t = times(s.dp, z);
            s.dp = Value{t.re + s.p.re, t.im + s.p.im};
        }
        const Value t = times(s.p, z);
        s.p = Value{t.re - c, t.im};
        s.bound = s.bound * r + std::fabs(c);
    }
    return s;
}

// The Newton step p / p' from the powers of z, for |z| = r > 1 where the
// reversed form's step has cancelled: false where those powers leave the
// range (the reversed form's step then stands).
bool forwardStep(const double* w, Index n, Value z, double r, Evaluation& e) {
    const Sums sums = powerSums(w, n, z, r, true, 1.0);
    if (!std::isfinite(sums.bound) || (sums.dp.re == 0.0 && sums.dp.im == 0.0)) {
        return false;
    }
    const Value step = over(sums.p, sums.dp);
    if (!std::isfinite(step.re) || !std::isfinite(step.im)) {
        return false;
    }
    e.step = step;
    e.stepValid = true;
    return true;
}

}  // namespace

Evaluation evaluateCompanionPolynomial(const double* w, Index n, Value z, bool withStep) {
    Evaluation e;
    const double r = magnitude(z);
    if (!(r <= 1.0)) {
        // q(v) = c_0 v^n + c_1 v^(n-1) + ... + c_n, v = 1 / z.
        const Value v = over(Value{1.0, 0.0}, z);
        const double rv = magnitude(v);
        Value q{-w[0], 0.0};
        Value dq{0.0, 0.0};
        double bound = std::fabs(w[0]);
        for (Index k = 1; k <= n; ++k) {
            const double c = k == n ? 1.0 : -w[k];
            if (withStep) {
                const Value t = times(dq, v);
                dq = Value{t.re + q.re, t.im + q.im};
            }
            const Value t = times(q, v);
            q = Value{t.re + c, t.im};
            bound = bound * rv + std::fabs(c);
        }
        e.backwardError = magnitude(q) / bound;
        if (withStep) {
            const Value vdq = times(v, dq);
            const Value denominator{static_cast<double>(n) * q.re - vdq.re,
                                    static_cast<double>(n) * q.im - vdq.im};
            if (magnitude(denominator) <= kCancelled * static_cast<double>(n) * magnitude(q) &&
                forwardStep(w, n, z, r, e)) {
                return e;
            }
            if (denominator.re != 0.0 || denominator.im != 0.0) {
                e.step = over(times(z, q), denominator);
                e.stepValid = true;
            }
        }
        return e;
    }
    Sums sums = powerSums(w, n, z, r, withStep, 1.0);
    if (!(sums.bound >= kMeasurable) && !(sums.bound == 0.0 && z.re == 0.0 && z.im == 0.0)) {
        // The terms c_i z^i met the subnormal range: again with every
        // coefficient scaled by a power of two (exact), as far as the
        // largest allows, so that they are normal numbers.
        double largest = 1.0;
        for (Index k = 0; k < n; ++k) {
            largest = std::fmax(largest, std::fabs(w[k]));
        }
        int exponent = 0;
        static_cast<void>(std::frexp(largest, &exponent));
        const int lift = std::min(kLift, 1000 - exponent);
        if (lift > 0) {
            sums = powerSums(w, n, z, r, withStep, std::ldexp(1.0, lift));
        }
    }
    // A bound still below kMeasurable means terms rounded off or lost below
    // the normal range: the quotient would be no measure (it can come out 0
    // at points that are no roots), so the value counts as unmeasured.
    const bool exactZero = sums.bound == 0.0 && z.re == 0.0 && z.im == 0.0;
    e.backwardError = sums.bound >= kMeasurable ? magnitude(sums.p) / sums.bound
                      : exactZero               ? 0.0
                                                : std::numeric_limits<double>::infinity();
    if (withStep && (sums.dp.re != 0.0 || sums.dp.im != 0.0)) {
        e.step = over(sums.p, sums.dp);
        e.stepValid = true;
    }
    return e;
}

}  // namespace zulmthc
