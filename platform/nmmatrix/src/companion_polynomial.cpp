// Special cases:
//   |z| <= 1            p in powers of z
//   |z| > 1             the reversed polynomial in v = 1 / z, so that no
//                       power of z overflows
//   p' = 0              no step (stepValid false)
//   bound 0 at z = 0    a zero constant term: z = 0 is an exact root,
//                       backward error 0
//   bound < 2^-900      otherwise (|z| <= 1 only; for |z| > 1 the leading 1
//                       keeps it at 1 or more; 0 when every term underflowed)
//                       the terms met underflow: backward error infinite,
//                       unmeasured, never taken for a good value
//   overflow            sums beyond the range give an infinite or NaN
//                       backward error, which every caller takes as the
//                       worst
#include "companion_polynomial.hpp"

namespace zulmthc {

namespace {

constexpr double kMeasurable = 0x1p-900;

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
            if (denominator.re != 0.0 || denominator.im != 0.0) {
                e.step = over(times(z, q), denominator);
                e.stepValid = true;
            }
        }
        return e;
    }
    Value p{1.0, 0.0};
    Value dp{0.0, 0.0};
    double bound = 1.0;
    for (Index k = n - 1; k >= 0; --k) {
        if (withStep) {
            const Value t = times(dp, z);
            dp = Value{t.re + p.re, t.im + p.im};
        }
        const Value t = times(p, z);
        p = Value{t.re - w[k], t.im};
        bound = bound * r + std::fabs(w[k]);
    }
    // A bound below kMeasurable means terms c_i z^i in or near the
    // subnormal range, rounded off or lost: the quotient would be no
    // measure (it can come out 0 at points that are no roots), so the value
    // counts as unmeasured.
    const bool exactZero = bound == 0.0 && z.re == 0.0 && z.im == 0.0;
    e.backwardError = bound >= kMeasurable ? magnitude(p) / bound
                      : exactZero          ? 0.0
                                           : std::numeric_limits<double>::infinity();
    if (withStep && (dp.re != 0.0 || dp.im != 0.0)) {
        e.step = over(p, dp);
        e.stepValid = true;
    }
    return e;
}

}  // namespace zulmthc
