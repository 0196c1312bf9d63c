// Newton polishing of the eigenvalues of a companion matrix.
//
// Why: the structured iteration is normwise backward stable in the
// coefficients (errors of order eps ||p|| in each), while the dense path,
// after balancing, comes close to a backward error relative to each
// coefficient; for a root much smaller than the others that is the
// difference between eps times the other roots and eps times the root. One
// Newton step, with p and p' by Horner's rule, brings a simple root to
// within the rounding error of the evaluation, which is relative to each
// coefficient. Measured on the accuracy set of degree 3 to 20 through the
// finder's scaling (platform/nmmatrix/tests/companion_qr_test.cpp): the
// 90th percentile of err / (eps kappa) from 41 without the step to 0.35
// with it (dense path 6.1); the worst normwise backward error of N(0, 1)
// polynomials of degree 2000 from 2.1 n eps to 0.014 n eps.
//
// Special cases:
//   |z| <= 1            p in powers of z
//   |z| > 1             the reversed polynomial q(w) = w^n p(1 / w) in
//                       w = 1 / z, so that no power of z overflows:
//                       p / p' = z q / (n q - w q')
//   large steps         a step above 2^-20 |z| is dropped: it is no
//                       refinement but a move, which in a cluster of
//                       ill-conditioned roots (z^n - tiny) may be onto
//                       another root; so an eigenvalue moves by at most that
//                       much, and the set of them stays that of the
//                       iteration to within it
//   acceptance          the new value only when its backward error
//                       |p| / sum |c_i| |z|^i, computed in the same way, is
//                       smaller; a step that leaves the range (or divides by
//                       a zero derivative) is dropped, so a multiple root,
//                       where Newton converges slowly, and clusters, where
//                       it may jump, never get worse by the measure
//   complex pairs       a step that would take the first member onto or
//                       across the real axis is dropped, so the pair keeps
//                       its order (positive imaginary part first)
//   cost                three Horner sums per real root or pair, O(n) each:
//                       O(n^2) in all, a small part of the iteration's
#include "newton_polish.hpp"

#include <cmath>
#include <limits>

namespace zulmthc {

namespace {

constexpr double kLargestStep = 0x1p-20;

struct Value {
    double re = 0.0;
    double im = 0.0;
};

Value times(Value a, Value b) { return Value{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// a / b by Smith's method (no overflow of |b|^2).
Value over(Value a, Value b) {
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re;
        const double d = b.re + b.im * r;
        return Value{(a.re + a.im * r) / d, (a.im - a.re * r) / d};
    }
    const double r = b.re / b.im;
    const double d = b.re * r + b.im;
    return Value{(a.re * r + a.im) / d, (a.im * r - a.re) / d};
}

double magnitude(Value a) { return std::hypot(a.re, a.im); }

struct Evaluation {
    double backwardError = std::numeric_limits<double>::infinity();
    Value step;  // p / p'
    bool stepValid = false;
};

// p at z (and the Newton step when `withStep`), in the powers that keep the
// sums in range.
Evaluation evaluate(const double* w, Index n, Value z, bool withStep) {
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
    e.backwardError = bound > 0.0 ? magnitude(p) / bound : 0.0;
    if (withStep && (dp.re != 0.0 || dp.im != 0.0)) {
        e.step = over(p, dp);
        e.stepValid = true;
    }
    return e;
}

// z, or z - p(z) / p'(z) when that is better; `real` keeps it on the axis.
Value polished(const double* w, Index n, Value z, bool real) {
    const Evaluation here = evaluate(w, n, z, true);
    if (!here.stepValid || here.backwardError == 0.0) {
        return z;
    }
    // Steps above kLargestStep |z| are not refinements but moves to some
    // other point, which in a cluster of roots may be another root.
    if (!(magnitude(here.step) <= kLargestStep * magnitude(z))) {
        return z;
    }
    Value next{z.re - here.step.re, real ? 0.0 : z.im - here.step.im};
    if (!std::isfinite(next.re) || !std::isfinite(next.im) || (!real && !(next.im > 0.0))) {
        return z;
    }
    const Evaluation there = evaluate(w, n, next, false);
    return there.backwardError < here.backwardError ? next : z;
}

}  // namespace

void polishEigenvalues(const double* lastColumn, Index n, double* re, double* im) {
    for (Index k = 0; k < n; ++k) {
        if (im[k] == 0.0) {
            re[k] = polished(lastColumn, n, Value{re[k], 0.0}, true).re;
            continue;
        }
        const Value z = polished(lastColumn, n, Value{re[k], im[k]}, false);
        re[k] = z.re;
        im[k] = z.im;
        if (k + 1 < n) {
            re[k + 1] = z.re;
            im[k + 1] = -z.im;
            ++k;
        }
    }
}

double worstBackwardError(const double* lastColumn, Index n, const double* re, const double* im) {
    double worst = 0.0;
    for (Index k = 0; k < n; ++k) {
        const double e = evaluate(lastColumn, n, Value{re[k], im[k]}, false).backwardError;
        // A NaN error (never expected from finite eigenvalues) counts as the
        // worst, so that it is not taken for a good result.
        worst = e <= worst ? worst : (std::isnan(e) ? std::numeric_limits<double>::infinity() : e);
    }
    return worst;
}

}  // namespace zulmthc
